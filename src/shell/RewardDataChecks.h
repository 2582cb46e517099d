// Sound-content checks of the reward lists, run right after each data file is read. A
// player can edit the files on a phone, so a record with a negative or absurd number, a
// range outside the map, an unknown reward kind or no reward at all is dropped rather than
// trusted: the dialogs never grant what the file does not plainly give. What was dropped
// is said in one log line per file (nothing is logged when everything was sound), and each
// dropped record is kept in a list that `sugary-lab check` reports.
#pragma once

#include <string>
#include <vector>

// Limits of one reward entry.
constexpr int kMaxRewardCoins = 100000;
constexpr int kMaxRewardBoosters = 99;
constexpr int kMaxRewardMinutes = 60;  // unlimited lives are capped at an hour anyway
constexpr int kMaxQuestPieces = 10000;
constexpr int kMaxQuestWeight = 100000;

// One record a reader dropped: "star stage 3", "quest area 2, quest 5" (counted from 1 in the
// file's order) and why.
struct DroppedRecord {
    std::string file;
    std::string record;
    std::string why;
};

// Every record dropped by the readers since the caller last cleared this list.
std::vector<DroppedRecord>& droppedDataRecords();

// Each returns how many records were dropped.
int dropUnsoundStarStages(const std::string& file);
int dropUnsoundDailyGifts(const std::string& file);
int dropUnsoundDailyQuests(const std::string& file);
