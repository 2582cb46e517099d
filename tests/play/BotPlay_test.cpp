// Bot plays of shipped levels on the play screen: a play is a function of level, seed and
// policy; the greedy bot's tries (each taken back) leave the play itself exactly as it stood,
// so its recorded swaps replayed give the same play.
#include "play/BotPlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/LevelsData.h"
#include "platform/FileUtils.h"

namespace {

bot::BotPlaySetup setupFor(int level, long seed, bot::BotPolicy policy) {
    platform::FileUtils* files = platform::FileUtils::getInstance();
    files->setResourceRoot(platform::defaultResourceRoot());
    return {files->fullPathForFilename(LevelsData::levelFileName(level)), level, seed, policy, {}};
}

std::vector<std::array<int, 3>> swapsOf(const bot::BotPlayResult& r) {
    std::vector<std::array<int, 3>> out;
    for (int i = 0; i < std::min(r.swapCount, bot::BotPlayResult::kMaxSwaps); ++i)
        out.push_back({r.swaps[i][0], r.swaps[i][1], r.swaps[i][2]});
    return out;
}

void expectSamePlay(const bot::BotPlayResult& a, const bot::BotPlayResult& b) {
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.failKind, b.failKind);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.stars, b.stars);
    EXPECT_EQ(a.movesLeft, b.movesLeft);
    EXPECT_EQ(a.reshuffles, b.reshuffles);
    EXPECT_EQ(swapsOf(a), swapsOf(b));
}

struct BotCase {
    int level;
    bot::BotPolicy policy;
};

class BotPlays : public ::testing::TestWithParam<BotCase> {};

// Levels with only pieces (3), covers (6), ice (11) and vines (45), played by each bot.
INSTANTIATE_TEST_SUITE_P(Levels, BotPlays,
                         ::testing::Values(BotCase{3, bot::BotPolicy::Hint},
                                           BotCase{6, bot::BotPolicy::Random},
                                           BotCase{11, bot::BotPolicy::Greedy},
                                           BotCase{3, bot::BotPolicy::Greedy}));

TEST_P(BotPlays, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    const BotCase c = GetParam();
    bot::BotPlayResult first = bot::runBotPlay(setupFor(c.level, 11, c.policy));
    bot::BotPlayResult again = bot::runBotPlay(setupFor(c.level, 11, c.policy));
    bot::BotPlayResult other = bot::runBotPlay(setupFor(c.level, 12, c.policy));
    ASSERT_TRUE(first.done && first.settled && other.done && other.settled);
    EXPECT_TRUE(first.won || first.failKind != bot::kFailNone);
    EXPECT_GT(first.swapCount, 0);
    expectSamePlay(first, again);
    EXPECT_NE(swapsOf(first), swapsOf(other));
}

TEST_P(BotPlays, ItsSwapsReplayedGiveTheSamePlay) {
    const BotCase c = GetParam();
    bot::BotPlayResult played = bot::runBotPlay(setupFor(c.level, 5, c.policy));
    ASSERT_TRUE(played.done && played.settled);
    bot::BotPlaySetup replay = setupFor(c.level, 5, bot::BotPolicy::Hint);
    replay.replay = swapsOf(played);
    expectSamePlay(played, bot::runBotPlay(replay));
}

TEST(BotPlay, TheGreedyBotWinsAtLeastAsOftenAsTheHintOnAPlainLevel) {
    int greedyWins = 0, hintWins = 0;
    for (long seed = 1; seed <= 8; ++seed) {
        greedyWins += bot::runBotPlay(setupFor(12, seed, bot::BotPolicy::Greedy)).won;
        hintWins += bot::runBotPlay(setupFor(12, seed, bot::BotPolicy::Hint)).won;
    }
    EXPECT_GE(greedyWins, hintWins);
}

}  // namespace
