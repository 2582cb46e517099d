// Loading and saving the player's progress: a first start, a new day, what is kept for
// which levels, the two byte layouts, and a save that is one write to the store.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "ProgressTestSupport.h"
#include "platform/MemoryStore.h"
#include "shell/StoreOption.h"
#include "shell/StoredKeys.h"

using namespace progresstest;
using platform::StoreValueType;

namespace {

// Values no load would produce, so a test sees which globals the load really set.
void scrambleGlobals() {
    // Each value set here differs from what the first-start test expects after the load: counts
    // there are 0 or more, the flags are false and the unlocked level is 1.
    g_nCoin = -1;
    g_nLevelLayerPos = -1;
    g_nTime = -1;
    g_nTime_cj_1 = -1;
    g_nTime_cj_2 = -1;
    count_cj_1 = count_cj_2 = -1;
    ad_life_cnt = ad_relive_cnt = ad_coin_200_cnt = ad_move = -1;
    g_nAvailableLevelIndex = 77;
    g_nInfinity_Time = -1;
    sign_flag = isFinsh_DailyGift = true;
    sign_index = star_index = -1;
    for (int& n : g_nBoosterBFCount) n = -1;
    for (int& n : g_nBoosterCount) n = -1;
    for (bool& b : isUnlockFinsh) b = true;
    d_ms.generated = d_ms.finished = 9;
}

// Builds a numbered key from a pattern with one %d: "HighScoreOf_%d" and 3 give "HighScoreOf_3". A
// name of 64 characters or more would be cut short.
std::string key(const char* pattern, int i) {
    char text[64];
    snprintf(text, sizeof text, pattern, i);
    return text;
}

class LoadSettingTest : public ProgressTest {};

TEST_F(LoadSettingTest, AFirstStartGivesTheStartingStateAndItsSaveRecordsTheDayAndTime) {
    scrambleGlobals();
    // Both switches are turned off so that the true found below can only come from the load.
    app.setBGMEnable(false);
    app.setEffEnable(false);
    app.loadSetting();

    EXPECT_TRUE(app.isBGMEnable());
    EXPECT_TRUE(app.isEffEnable());
    EXPECT_EQ(g_nCoin, 888);
    EXPECT_EQ(g_nLevelLayerPos, 0);
    // A full clock: five lives of 1800 seconds each make 9000.
    EXPECT_EQ(g_nTime.load(), 9000);
    EXPECT_EQ(g_nTime_cj_1.load(), 0);
    EXPECT_EQ(g_nTime_cj_2.load(), 0);
    EXPECT_EQ(count_cj_1, 8);
    EXPECT_EQ(count_cj_2, 8);
    for (int n : {ad_life_cnt, ad_relive_cnt, ad_coin_200_cnt, ad_move}) EXPECT_EQ(n, 5);
    EXPECT_EQ(g_nAvailableLevelIndex, 1);
    EXPECT_EQ(g_nInfinity_Time.load(), 0);
    EXPECT_FALSE(sign_flag);
    EXPECT_FALSE(isFinsh_DailyGift);
    EXPECT_EQ(sign_index, 0);
    EXPECT_EQ(star_index, 0);
    for (int n : g_nBoosterBFCount) EXPECT_EQ(n, 0);
    for (int n : g_nBoosterCount) EXPECT_EQ(n, 0);
    for (bool b : isUnlockFinsh) EXPECT_FALSE(b);
    EXPECT_EQ(d_ms.generated, 0);
    EXPECT_EQ(d_ms.finished, 0);
    EXPECT_EQ(g_nLife, 0);  // no save time yet: the map derives the lives later

    ASSERT_TRUE(app.saveSetting());
    EXPECT_EQ(static_cast<platform::MemoryStore*>(store)->flushCount(), 1);
    // The day and the time of the save are two separate keys: the day of the month as an integer,
    // and the clock as four little-endian bytes. NewDayTest sets them independently.
    EXPECT_EQ(store->getIntegerForKey("day_recode", -1), getDay());
    EXPECT_EQ(store->getDataForKey("time_recode"),
              littleEndian(static_cast<int32_t>(platform::Clock::time())));
    EXPECT_EQ(store->getIntegerForKey("coin", -1), 888);
    EXPECT_EQ(store->getIntegerForKey("nTime", -1), 9000);
    EXPECT_EQ(store->getDataForKey("today").size(), 100u);
    // One level is unlocked on a first start, so only index 0 gets a score and a star key.
    EXPECT_TRUE(store->hasKey("HighScoreOf_0"));
    EXPECT_FALSE(store->hasKey("HighScoreOf_1"));

    // Every key written is one the game reads back, with the type it reads it as.
    const auto entries = store->entries();
    for (const auto& [name, value] : entries) {
        auto type = storedKeyType(name);
        ASSERT_TRUE(type.has_value()) << name;
        EXPECT_EQ(*type, value.type) << name;
    }
    // 20 + 2 + 8 + 2 + 8 = 40 keys. The two blobs are time_recode and today, and a level counts
    // twice, for its score and its stars. A newly saved key has to be added to its group here and
    // to the list in the write-order test at the end.
    const size_t scalars = 20, blobs = 2, boosters = 3 + 5, levels = 1, unlocks = 8;
    EXPECT_EQ(entries.size(), scalars + blobs + boosters + 2 * levels + unlocks);
}

// A save from earlier today or from another day, with the day's allowances used up.
struct DayCase {
    const char* name;
    bool otherDayOfMonth;  // "day_recode" is not today's day of the month
    int secondsAway;       // since the save ("time_recode")
    // The expected verdict. The day of the month cannot settle it alone: the last two cases store
    // today's number with a save 30 or 365 days old, and both count as a new day.
    bool newDay;
};

class NewDayTest : public ProgressTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(NewDayTest, RestoresTheDailyAllowancesOnlyOnAnotherDayAndKeepsProgress) {
    const bool newDay = GetParam().newDay;
    // The first two cases were saved 0 seconds ago, so the wheels keep their 50 and 70. After 30
    // days or more both have reached 0, whether or not allowances are restored.
    const bool away = GetParam().secondsAway > 0;  // long enough to run the wheels down
    // AnotherDay has a different day number but no time gone by, so there the day number alone has
    // to bring the new day.
    store->setIntegerForKey("day_recode", GetParam().otherDayOfMonth ? anotherDay() : getDay());
    storeSaveTime(GetParam().secondsAway);
    // The stored allowances (0 and 1 for the wheels, 0 to 3 for the ads) all differ from the
    // restored 8 and 5, and differ within each group, so a key that is missed or swapped with its
    // neighbour shows up.
    store->setIntegerForKey("cj_cnt_1", 0);
    store->setIntegerForKey("cj_cnt_2", 1);
    store->setIntegerForKey("ad_life_cnt", 0);
    store->setIntegerForKey("ad_relive_cnt", 1);
    store->setIntegerForKey("ad_coin_200_cnt", 2);
    store->setIntegerForKey("ad_move", 3);
    // Less than the 1800 seconds of one life, so a load that keeps this clock gives no life at
    // all.
    store->setIntegerForKey("nTime", 100);
    store->setIntegerForKey("life_limit", 500);
    store->setBoolForKey("sign_flag", true);
    store->setBoolForKey("daily_gift", true);
    store->setIntegerForKey("sign_index", 3);
    store->setIntegerForKey("star_cnt", 2);
    store->setIntegerForKey("nTime_cj_1", 50);
    store->setIntegerForKey("nTime_cj_2", 70);
    store->setIntegerForKey("coin", 1234);
    store->setIntegerForKey("BoosterCount_2", 4);
    store->setIntegerForKey("g_nBoosterBFCount_1", 2);
    // Only generated and finished belong to the day. The state and the slot progress are set as
    // well, to show that a new day leaves them alone.
    DailyQuestRecord quests;
    quests.generated = 1;
    quests.finished = 1;
    quests.state[0] = 1;
    quests.slots[0].progress = 12;
    uint8_t bytes[DailyQuestRecord::kBytes];
    // toBytes() makes the same 100-byte layout that loadSetting() reads, so no offsets are needed
    // here; the layout test further down checks those.
    quests.toBytes(bytes);
    store->setDataForKey("today", bytes, sizeof bytes);

    app.loadSetting();

    EXPECT_EQ(count_cj_1, newDay ? 8 : 0);
    EXPECT_EQ(count_cj_2, newDay ? 8 : 1);
    EXPECT_EQ(ad_life_cnt, newDay ? 5 : 0);
    EXPECT_EQ(ad_relive_cnt, newDay ? 5 : 1);
    EXPECT_EQ(ad_coin_200_cnt, newDay ? 5 : 2);
    EXPECT_EQ(ad_move, newDay ? 5 : 3);
    EXPECT_EQ(g_nTime.load(), newDay ? 9000 : 100);        // empty lives are filled on a new day
    EXPECT_EQ(g_nInfinity_Time.load(), newDay ? 0 : 500);  // and unlimited lives end
    // Lives follow from the loaded clock: 9000 / 1800 = 5 on a new day, 100 / 1800 = 0 otherwise.
    // The 500 seconds of unlimited lives kept on the same day do not fill the clock during the
    // load.
    EXPECT_EQ(g_nLife, newDay ? 5 : 0);
    EXPECT_EQ(sign_flag, !newDay);
    EXPECT_EQ(isFinsh_DailyGift, !newDay);
    EXPECT_EQ(d_ms.generated, newDay ? 0 : 1);
    EXPECT_EQ(d_ms.finished, newDay ? 0 : 1);
    // Kept on any day.
    EXPECT_EQ(d_ms.state[0], 1);
    EXPECT_EQ(d_ms.slots[0].progress, 12);
    EXPECT_EQ(sign_index, 3);
    EXPECT_EQ(star_index, 2);
    EXPECT_EQ(g_nTime_cj_1.load(), away ? 0 : 50);
    EXPECT_EQ(g_nTime_cj_2.load(), away ? 0 : 70);
    EXPECT_EQ(g_nCoin, 1234);
    EXPECT_EQ(g_nBoosterCount[2], 4);
    EXPECT_EQ(g_nBoosterBFCount[1], 2);
}

INSTANTIATE_TEST_SUITE_P(Days, NewDayTest,
                         ::testing::Values(DayCase{"SameDay", false, 0, false},
                                           DayCase{"AnotherDay", true, 0, true},
                                           // 22 November at noon, a month before the test's day
                                           DayCase{"SameDayOfTheMonthAMonthAgo", false, 30 * 86400, true},
                                           DayCase{"SameDayOfTheMonthAYearAgo", false, 365 * 86400, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LoadSettingTest, ScoresAndStarsAreKeptOnlyForUnlockedLevels) {
    storeToday();
    store->setIntegerForKey("AvailableLevelIndex", 3);
    // Six levels are stored though three are unlocked. Indexes 0 to 2 must come back with their
    // own values and 3 to 5 must read as 0, even though the store has data for them.
    for (int i = 0; i < 6; ++i) {
        store->setIntegerForKey(key("HighScoreOf_%d", i), 100 + i);
        store->setIntegerForKey(key("LevelStarsOf_%d", i), 1 + i % 3);
    }
    app.loadSetting();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_nHighScore[i], i < 3 ? 100 + i : 0);
        EXPECT_EQ(g_nLevelStars[i], i < 3 ? 1 + i % 3 : 0);
    }

    // A new, empty store: the six levels written above would otherwise still be found by hasKey().
    // The pointer is fetched again because the old one refers to the store just replaced.
    platform::KeyValueStore::useMemoryBackend();
    store = platform::KeyValueStore::getInstance();
    g_nAvailableLevelIndex = 2;
    // Five levels hold a score in memory but two are unlocked, so what is written depends on the
    // unlocked count and not on which scores are non-zero.
    for (int i = 0; i < 5; ++i) g_nHighScore[i] = g_nLevelStars[i] = 7;
    ASSERT_TRUE(app.saveSetting());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store->hasKey(key("HighScoreOf_%d", i)), i < 2);
        EXPECT_EQ(store->hasKey(key("LevelStarsOf_%d", i)), i < 2);
    }
}

// An edited or damaged save must not take the level arrays out of bounds.
struct UnlockedCase {
    int stored;
    // The stored number brought into 1 to 200: the first level is open at the least, and the map
    // has 200. So -7 loads as 1, and 201 as 200.
    int loaded;
};

class UnlockedLevelTest : public ProgressTest, public ::testing::WithParamInterface<UnlockedCase> {};

TEST_P(UnlockedLevelTest, IsKeptWithinTheMapsLevels) {
    storeToday();
    store->setIntegerForKey("AvailableLevelIndex", GetParam().stored);
    store->setIntegerForKey("HighScoreOf_0", 5);
    // Index 199 is the map's last level. Its values are stored in every case but loaded only when
    // the count comes out as 200, which includes the cases 201 and INT_MAX.
    store->setIntegerForKey("HighScoreOf_199", 9);
    store->setIntegerForKey("LevelStarsOf_199", 3);
    app.loadSetting();
    EXPECT_EQ(g_nAvailableLevelIndex, GetParam().loaded);
    EXPECT_EQ(g_nHighScore[0], 5);
    EXPECT_EQ(g_nHighScore[199], GetParam().loaded == 200 ? 9 : 0);
    EXPECT_EQ(g_nLevelStars[199], GetParam().loaded == 200 ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stored, UnlockedLevelTest,
                         ::testing::Values(UnlockedCase{0, 1}, UnlockedCase{-7, 1}, UnlockedCase{1, 1},
                                           UnlockedCase{200, 200}, UnlockedCase{201, 200},
                                           UnlockedCase{INT_MAX, 200}),
                         [](const auto& param) {
                             // GoogleTest allows no minus sign in a test name, so it is spelled
                             // out: -7 loading as 1 becomes "Minus7Loads1".
                             const int stored = param.param.stored;
                             return (stored < 0 ? "Minus" + std::to_string(-stored)
                                                : std::to_string(stored)) +
                                    "Loads" + std::to_string(param.param.loaded);
                         });

TEST_F(LoadSettingTest, ASaveWithTheUnlockedLevelPastTheMapWritesOnlyTheMapsLevels) {
    // Saving does not clamp the number as loading does: 201 goes into the store unchanged and
    // becomes 200 at the next load. Only the loop over the levels stops at index 199.
    g_nAvailableLevelIndex = 201;  // e.g. after the last level was won
    g_nHighScore[199] = 4321;
    ASSERT_TRUE(app.saveSetting());
    EXPECT_EQ(store->getIntegerForKey("AvailableLevelIndex", -1), 201);
    EXPECT_EQ(store->getIntegerForKey("HighScoreOf_199", -1), 4321);
    EXPECT_FALSE(store->hasKey("HighScoreOf_200"));
    EXPECT_FALSE(store->hasKey("LevelStarsOf_200"));
}

// Where each field of the daily quest record lies in the 100 stored bytes.
struct LayoutCase {
    const char* field;
    // Changes one field of an otherwise zero record. The lambdas capture nothing, so they convert
    // to this plain function pointer.
    void (*set)(DailyQuestRecord&);
    int offset;
    // The bytes expected from the offset on; the rest of the 100 must be zero.
    std::vector<uint8_t> bytes;
};

TEST_F(LoadSettingTest, TheDailyQuestRecordIsStoredLittleEndianAtItsOffsets) {
    // Flags lie at 0 and 1, then come three groups of three 4-byte integers: states from 4, areas
    // from 16, quests from 28. The three slots start at 40 and take 20 bytes each, so progress, 16
    // bytes into its slot, is at 40 + 2 * 20 + 16 = 96 for slot 3. The value 0x0102 is stored low
    // byte first, as 02 01 00 00.
    const std::vector<LayoutCase> cases = {
        {"generated", [](DailyQuestRecord& r) { r.generated = 1; }, 0, {1}},
        {"finished", [](DailyQuestRecord& r) { r.finished = 1; }, 1, {1}},
        {"state of quest 2", [](DailyQuestRecord& r) { r.state[1] = -1; }, 8, {0xff, 0xff, 0xff, 0xff}},
        {"area of quest 3", [](DailyQuestRecord& r) { r.area[2] = 0x0102; }, 24, {0x02, 0x01, 0, 0}},
        {"quest of quest 1", [](DailyQuestRecord& r) { r.quest[0] = 5; }, 28, {5, 0, 0, 0}},
        {"slot 1 NeedElementId", [](DailyQuestRecord& r) { r.slots[0].target = 17; }, 40, {17, 0, 0, 0}},
        {"slot 2 RewardId", [](DailyQuestRecord& r) { r.slots[1].rewardId = 8; }, 68, {8, 0, 0, 0}},
        {"slot 3 progress", [](DailyQuestRecord& r) { r.slots[2].progress = 0x01020304; }, 96, {4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Starts again from an empty record, or the field set by the previous case would still be
        // in the bytes.
        d_ms = DailyQuestRecord{};
        c.set(d_ms);
        ASSERT_TRUE(app.saveSetting());
        // Comparing the whole blob also shows that setting one field touches no other byte.
        std::vector<uint8_t> expected(100, 0);
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + c.offset);
        EXPECT_EQ(store->getDataForKey("today"), expected);

        // And the bytes load back into the same field.
        DailyQuestRecord loaded;
        // Writing the loaded record out again lets one comparison serve every case, with no getter
        // per field.
        loaded.fromBytes(expected.data(), 100);
        uint8_t again[100];
        loaded.toBytes(again);
        EXPECT_EQ(std::vector<uint8_t>(again, again + 100), expected);
    }
}

TEST_F(LoadSettingTest, ABadValueCostsOnlyItsKeyWithOneNoticeEach) {
    auto memory = std::make_unique<platform::MemoryStore>();
    // setInstance() takes over the ownership, so this pointer is kept for calling putUnreadable()
    // on the MemoryStore. It is good only while that store stays installed.
    platform::MemoryStore* saved = memory.get();
    platform::KeyValueStore::setInstance(std::move(memory));
    // Notices go to a temporary file, which the C library removes once it is closed, so their
    // exact text can be compared.
    FILE* notices = tmpfile();
    ASSERT_NE(notices, nullptr);
    setStoreNotices("sugary", notices);

    saved->setIntegerForKey("day_recode", getDay());
    saved->setIntegerForKey("AvailableLevelIndex", 3);
    saved->setIntegerForKey("sign_index", 6);
    saved->setIntegerForKey("HighScoreOf_1", 2500);
    saved->putUnreadable("coin", "the text 'lots' where an integer belongs");
    saved->putUnreadable("HighScoreOf_0", "nothing (NULL) where an integer belongs");
    saved->setDataForKey("nTime", std::vector<uint8_t>{1, 2});  // bytes where the clock belongs
    saved->setIntegerForKey("BGM", 0);                          // an integer where a switch belongs
    saved->putUnreadable("HighScoreOf_150", "the number 1.5");  // a level not unlocked: never read
    saved->putUnreadable("note", "the text 'hello'");           // a key the game has no use for

    app.loadSetting();
    // Notices go back to stderr before the file is closed below; a later one would otherwise be
    // written to a closed stream.
    setStoreNotices("sugary", stderr);

    // The keys that cannot be used take their first-start values (888, 9000, true, 0), while their
    // neighbours load as saved: level 1 keeps 2500 although level 0 lost its score.
    EXPECT_EQ(g_nCoin, 888);
    EXPECT_EQ(g_nTime.load(), 9000);
    EXPECT_TRUE(app.isBGMEnable());
    EXPECT_EQ(g_nHighScore[0], 0);
    EXPECT_EQ(g_nHighScore[1], 2500);
    EXPECT_EQ(g_nAvailableLevelIndex, 3);
    EXPECT_EQ(sign_index, 6);

    // The same stream was written to and is now read, and C requires a flush or a repositioning
    // between the two.
    fflush(notices);
    rewind(notices);
    std::string text;
    // ch is an int so that EOF stays distinct from every byte value.
    for (int ch; (ch = fgetc(notices)) != EOF;) text += static_cast<char>(ch);
    fclose(notices);
    // The order is that of the load, not of the puts above: BGM is first here though it was stored
    // after coin and nTime. An unreadable value is described by the text given to putUnreadable(),
    // one of the wrong type by the two type names. HighScoreOf_150 and note have no line.
    const std::vector<std::string> lines = {
        "sugary: the saved value of 'BGM' cannot be used (a value of type int where bool belongs); it starts "
        "as "
        "true\n",
        "sugary: the saved value of 'coin' cannot be used (the text 'lots' where an integer belongs); it "
        "starts as "
        "888\n",
        "sugary: the saved value of 'nTime' cannot be used (a value of type data where int belongs); it "
        "starts as "
        "9000\n",
        "sugary: the saved value of 'HighScoreOf_0' cannot be used (nothing (NULL) where an integer "
        "belongs); it "
        "starts as 0\n",
    };
    std::string expected;
    for (const auto& line : lines) expected += line;
    // Comparing the full text also fails on a repeated notice or one for another key.
    EXPECT_EQ(text, expected);
}

TEST_F(LoadSettingTest, TheReservedBytesOfTodayAreWrittenAsZeroWhateverWasRead) {
    storeToday();
    std::vector<uint8_t> blob(100, 0);
    // Byte 0 is the generated flag. Bytes 2 and 3 fill the gap between the two flags and the first
    // integer at 4, and belong to no field.
    blob[0] = 1;
    blob[2] = 0xab;
    blob[3] = 0xcd;
    blob[96] = 7;  // progress of quest slot 3
    store->setDataForKey("today", blob);
    app.loadSetting();
    ASSERT_TRUE(app.saveSetting());
    std::vector<uint8_t> saved = store->getDataForKey("today");
    ASSERT_EQ(saved.size(), 100u);
    EXPECT_EQ(saved[2], 0);
    EXPECT_EQ(saved[3], 0);
    // The expected blob is the one stored, with just the two reserved bytes cleared.
    blob[2] = blob[3] = 0;
    EXPECT_EQ(saved, blob);  // everything else as it was read
}

TEST_F(LoadSettingTest, AShortTodayBlobFillsOnlyTheBytesItHas) {
    storeToday();
    // Lies past the end of the short blob. It must turn to 0, so the part that is missing is
    // cleared and does not keep its value from memory.
    d_ms.slots[2].progress = 99;
    // Ten bytes: two flags, two reserved, four that make -1 for state[0], and the low half of
    // state[1]. The missing upper half counts as zero, so state[1] reads 7.
    store->setDataForKey("today", std::vector<uint8_t>{1, 1, 0, 0, 0xff, 0xff, 0xff, 0xff, 7, 0});
    app.loadSetting();
    EXPECT_EQ(d_ms.generated, 1);
    EXPECT_EQ(d_ms.finished, 1);
    EXPECT_EQ(d_ms.state[0], -1);
    EXPECT_EQ(d_ms.state[1], 7);
    EXPECT_EQ(d_ms.state[2], 0);
    EXPECT_EQ(d_ms.slots[2].progress, 0);
}

TEST_F(LoadSettingTest, NoTodayBlobClearsOnlyTheTwoDayFlags) {
    storeToday();
    // Unlike a short blob, which clears the fields it does not reach, an absent one leaves the
    // states and slots in memory as they are. Only these two flags go to 0.
    d_ms.generated = d_ms.finished = 1;
    d_ms.state[0] = 1;
    d_ms.slots[1].needed = 30;
    app.loadSetting();
    EXPECT_EQ(d_ms.generated, 0);
    EXPECT_EQ(d_ms.finished, 0);
    EXPECT_EQ(d_ms.state[0], 1);
    EXPECT_EQ(d_ms.slots[1].needed, 30);
}

TEST_F(LoadSettingTest, EverythingSavedLoadsBackTheSame) {
    g_nCoin = 4321;
    g_nLevelLayerPos = 1500;
    // Nothing here moves the clock between the save and the load, so no time away is added to this
    // value or taken from the countdowns.
    g_nTime = 3600;
    g_nTime_cj_1 = 60;  // wheel countdowns within their 90 s cool-down
    g_nTime_cj_2 = 85;
    count_cj_1 = 3;
    ad_move = 1;
    g_nAvailableLevelIndex = 4;
    g_nInfinity_Time = 600;
    sign_index = 6;
    star_index = 2;
    sign_flag = true;
    // The last index of each array is used: 2 of 3, 4 of 5, 7 of 8, and level 3 with four
    // unlocked. A loop that ended one step early would lose its value.
    g_nBoosterBFCount[2] = 7;
    g_nBoosterCount[4] = 9;
    g_nHighScore[3] = 55555;
    g_nLevelStars[3] = 2;
    isUnlockFinsh[7] = true;
    d_ms.generated = 1;
    d_ms.slots[1].rewardAmount = 300;
    app.setEffEnable(false);
    ASSERT_TRUE(app.saveSetting());

    // Clears the globals, so what is found below must have come from the store.
    resetPlayerState();
    // The sound switches belong to the GameApp and not to the globals, so a second one is needed
    // to see them loaded. Effects were saved as off, against the default of on.
    GameApp restarted;
    restarted.loadSetting();
    EXPECT_EQ(g_nCoin, 4321);
    EXPECT_EQ(g_nLevelLayerPos, 1500);
    EXPECT_EQ(g_nTime.load(), 3600);
    EXPECT_EQ(g_nTime_cj_1.load(), 60);
    EXPECT_EQ(g_nTime_cj_2.load(), 85);
    EXPECT_EQ(count_cj_1, 3);
    EXPECT_EQ(ad_move, 1);
    EXPECT_EQ(g_nAvailableLevelIndex, 4);
    EXPECT_EQ(g_nInfinity_Time.load(), 600);
    EXPECT_EQ(sign_index, 6);
    EXPECT_EQ(star_index, 2);
    EXPECT_TRUE(sign_flag);
    EXPECT_EQ(g_nBoosterBFCount[2], 7);
    EXPECT_EQ(g_nBoosterCount[4], 9);
    EXPECT_EQ(g_nHighScore[3], 55555);
    EXPECT_EQ(g_nLevelStars[3], 2);
    EXPECT_TRUE(isUnlockFinsh[7]);
    EXPECT_EQ(d_ms.generated, 1);
    EXPECT_EQ(d_ms.slots[1].rewardAmount, 300);
    EXPECT_TRUE(restarted.isBGMEnable());
    EXPECT_FALSE(restarted.isEffEnable());
}

// A store that remembers the order keys were written in, and when it was flushed.
class WriteOrderStore : public platform::KeyValueStore {
public:
    bool flush() override {
        // The flush goes into the same list as the keys, so its place among the writes and how
        // often it happens can both be checked.
        writes.push_back("(flush)");
        return true;
    }
    std::vector<std::string> writes;

protected:
    // Records the key and ignores the value, since the test compares only the order.
    void onChanged(const std::string& key, const platform::StoreValue*) override { writes.push_back(key); }
};

TEST_F(LoadSettingTest, ASaveWritesEveryKeyInTheGamesOrderThenFlushesOnce) {
    auto recording = std::make_unique<WriteOrderStore>();
    // Kept to read the list after the save, because setInstance() takes over the store itself.
    WriteOrderStore* writes = recording.get();
    platform::KeyValueStore::setInstance(std::move(recording));
    // Two levels are enough to show that scores and stars alternate level by level, and are not
    // written as two separate runs.
    g_nAvailableLevelIndex = 2;
    ASSERT_TRUE(app.saveSetting());

    // The 22 fixed keys come first, then 3 + 5 boosters, two pairs for the levels, 8 unlock flags
    // and the flush: 43 entries. Moving a write in saveSetting() breaks this comparison even if
    // the same keys are saved.
    std::vector<std::string> expected = {
        "BGM",         "Effect",        "AvailableLevelIndex", "coin",        "LevelLayerPos", "nTime",
        "nTime_cj_1",  "nTime_cj_2",    "day_recode",          "time_recode", "cj_cnt_1",      "cj_cnt_2",
        "ad_life_cnt", "ad_relive_cnt", "ad_coin_200_cnt",     "ad_move",     "star_cnt",      "daily_gift",
        "life_limit",  "sign_flag",     "sign_index",          "today",
    };
    for (int i = 0; i < 3; ++i) expected.push_back(key("g_nBoosterBFCount_%d", i));
    for (int i = 0; i < 5; ++i) expected.push_back(key("BoosterCount_%d", i));
    for (int i = 0; i < 2; ++i) {
        expected.push_back(key("HighScoreOf_%d", i));
        expected.push_back(key("LevelStarsOf_%d", i));
    }
    for (int i = 0; i < 8; ++i) expected.push_back(key("unlock_bt_%d", i));
    // A single flush at the very end puts the whole save into one write; an extra or earlier one
    // would appear in the list.
    expected.push_back("(flush)");
    EXPECT_EQ(writes->writes, expected);
}

}  // namespace
