// Test helpers for bot plays of shipped levels: the set-up of a play, its swaps, and the check
// that two plays are the same game.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "board/LevelsData.h"
#include "platform/FileUtils.h"
#include "play/BotPlay.h"

namespace bottest {

inline bot::BotPlaySetup setupFor(int level, long seed, bot::BotPolicy policy) {
    platform::FileUtils* files = platform::FileUtils::getInstance();
    files->setResourceRoot(platform::defaultResourceRoot());
    return {files->fullPathForFilename(LevelsData::levelFileName(level)), level, seed, policy, {}};
}

inline std::vector<std::array<int, 3>> swapsOf(const bot::BotPlayResult& r) {
    std::vector<std::array<int, 3>> out;
    for (int i = 0; i < std::min(r.swapCount, bot::BotPlayResult::kMaxSwaps); ++i)
        out.push_back({r.swaps[i][0], r.swaps[i][1], r.swaps[i][2]});
    return out;
}

// The same game: the same swaps at the same frames, to the same end.
inline void expectSamePlay(const bot::BotPlayResult& a, const bot::BotPlayResult& b) {
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.failKind, b.failKind);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.stars, b.stars);
    EXPECT_EQ(a.movesLeft, b.movesLeft);
    EXPECT_EQ(a.reshuffles, b.reshuffles);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(swapsOf(a), swapsOf(b));
}

}  // namespace bottest
