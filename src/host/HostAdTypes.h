// The advert slots and video kinds the game asks the host for, and the names they travel
// under as a message's "eventcode". Two video kinds share "video_moves": the game tells the
// level's continue offer and the pause dialog's extra moves apart only by which screen asked.
#pragma once

enum class BannerType : int {
    Banner_Main = 0,
    Banner_Map = 1,
    Banner_Daily = 2,
    Banner_Life = 3,
    Banner_Shop = 4,
    Banner_Spin = 5,
    Banner_Game = 6,
    Banner_Success = 7,
    Banner_Fail = 8,
    Banner_Pause = 9,
};

enum class InterstitialType : int {
    inters_dailyreward = 0,  // sign-in dialog closing
    inters_spin = 1,         // lucky spin closing
    inters_win1 = 2,         // level complete
    inters_win2 = 3,         // level complete
    inters_fail1 = 4,        // level failed
    inters_fail2 = 5,        // level failed
    inters_starreward = 6,   // star rewards closing
    inters_dailyquest = 7,   // daily quests closing
};

enum class NativeADType : int {
    Native_Start = 0,
    Native_Back = 1,
    Native_Exit = 2,
};

enum class VideoType : int {
    video_coin = 0,         // level complete and its 200-coins offer
    video_life = 1,         // buy lives
    video_moves = 2,        // the level's continue offer
    video_spin = 3,         // lucky spin and the shop's free spin
    video_gift = 4,         // daily gift
    video_pause_moves = 5,  // the pause dialog's extra moves (same wire name as 2)
};

// Wire names; "" for a value outside the enumeration.
const char* wireName(BannerType type);
const char* wireName(InterstitialType type);
const char* wireName(NativeADType type);
const char* wireName(VideoType type);
