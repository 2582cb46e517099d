/*
 * Turns an enumerator into its message text by using its integer value as an index into a table of
 * names. Each table must therefore keep the order of its enumeration.
 */
#include "host/HostAdTypes.h"

#include <iterator>

namespace {

const char* const kBannerNames[] = {"Banner_Main", "Banner_Map",  "Banner_Daily", "Banner_Life",
                                    "Banner_Shop", "Banner_Spin", "Banner_Game",  "Banner_Success",
                                    "Banner_Fail", "Banner_Pause"};
const char* const kInterstitialNames[] = {"inters_dailyreward", "inters_spin",      "inters_win1",
                                          "inters_win2",        "inters_fail1",     "inters_fail2",
                                          "inters_starreward",  "inters_dailyquest"};
const char* const kNativeNames[] = {"Native_Start", "Native_Back", "Native_Exit"};
// Index 5 repeats the text of index 2, so the text alone cannot be turned back into one kind.
const char* const kVideoNames[] = {"video_coin", "video_life", "video_moves",
                                   "video_spin", "video_gift", "video_moves"};

// A value cast from a stray integer must not index past the table.
template <class Enum, size_t N>
const char* lookup(const char* const (&names)[N], Enum value) {
    // N comes from the table itself, so an added name widens the range: with three native names, 2
    // gives "Native_Exit" and 3 or -1 gives "".
    int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(N) ? names[i] : "";
}

}  // namespace

const char* wireName(BannerType type) {
    return lookup(kBannerNames, type);
}
const char* wireName(InterstitialType type) {
    return lookup(kInterstitialNames, type);
}
const char* wireName(NativeADType type) {
    return lookup(kNativeNames, type);
}
const char* wireName(VideoType type) {
    return lookup(kVideoNames, type);
}
