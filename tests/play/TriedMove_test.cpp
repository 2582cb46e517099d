// A swap tried on the settled play screen and taken back leaves the play exactly as it stood:
// the greedy bot, which tries the hint's best swaps before each move, plays the same game as
// its chosen swaps replayed with no tries at all, and chooses as it does when every try runs in
// a forked copy of the process instead (which cannot leave anything behind). Both on the level
// that introduces each element, where the elements' own state (counters, views, monsters'
// turns, belts) is most at stake.
#include "play/TriedMove.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BotPlayCases.h"
#include "PlayHarness.h"
#include "board/LevelsData.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "play/BotPlay.h"

namespace {

using bottest::expectSamePlay;
using bottest::setupFor;
using bottest::swapsOf;

class GreedyTries : public ::testing::TestWithParam<int> {};

// Pieces only; ice; portals; cakes; chocolate; seeds; time bombs; monsters; burrowing
// monsters; baskets; vines; belts; a late level mixing them.
INSTANTIATE_TEST_SUITE_P(IntroductionLevels, GreedyTries,
                         ::testing::Values(3, 8, 19, 21, 23, 28, 31, 33, 39, 42, 45, 48, 57, 163));

TEST_P(GreedyTries, TakenBackTheyLeaveThePlayAsReplayingItsSwapsWithoutTries) {
    const int level = GetParam();
    bot::BotPlayResult greedy = bot::runBotPlay(setupFor(level, 7, bot::BotPolicy::Greedy));
    ASSERT_TRUE(greedy.done && greedy.settled);
    ASSERT_GT(greedy.swapCount, 1);
    bot::BotPlaySetup replay = setupFor(level, 7, bot::BotPolicy::Hint);
    replay.replay = swapsOf(greedy);
    expectSamePlay(greedy, bot::runBotPlay(replay));
}

TEST_P(GreedyTries, TakenBackTheyChooseAsTriesInForkedCopies) {
    const int level = GetParam();
    bot::BotPlaySetup forked = setupFor(level, 7, bot::BotPolicy::Greedy);
    forked.triesInForks = true;
    expectSamePlay(bot::runBotPlay(forked), bot::runBotPlay(setupFor(level, 7, bot::BotPolicy::Greedy)));
}

// The same try: the same end on the same board, reached in as many frames.
bool sameTry(const TriedMove& a, const TriedMove& b) {
    return a.played == b.played && a.score == b.score &&
           std::equal(std::begin(a.got), std::end(a.got), std::begin(b.got)) &&
           a.monsterEscaped == b.monsterEscaped && a.bombExploded == b.bombExploded &&
           a.restingBoard == b.restingBoard && a.frames == b.frames;
}

std::string describe(const TriedMove& t) {
    std::string s = "played " + std::to_string(t.played) + " score " + std::to_string(t.score) + " got";
    for (int g : t.got) s += " " + std::to_string(g);
    return s + " monster " + std::to_string(t.monsterEscaped) + " bomb " + std::to_string(t.bombExploded) +
           " frames " + std::to_string(t.frames) + " board " + std::to_string(t.restingBoard);
}

// Every swap the board takes from where it stands (each pair of cells once: up and right),
// tried unseen on the board's clock and on the whole screen frame by frame, with each seed.
// Returns how many swaps the board took.
int expectEveryTakenSwapTriesAsOnScreen(playtest::PlayHarness& h, std::initializer_list<long> seeds) {
    int taken = 0;
    for (int cell = 0; cell < GameBoard::kCells; ++cell) {
        for (int dir : {1, 4}) {
            if (h.board()->canSwapCandy(cell, dir, 0) < 0) continue;
            for (long seed : seeds) {
                const int col = cell % 11, row = cell / 11;
                TriedMove unseen = tryMove(h.play(), col, row, dir, seed);
                TriedMove shown = tryMove(h.play(), col, row, dir, seed, TryStepping::ScreenFrames);
                EXPECT_TRUE(sameTry(unseen, shown))
                    << "swap at " << cell << " dir " << dir << " seed " << seed
                    << "\n  unseen: " << describe(unseen) << "\n  shown:  " << describe(shown);
                taken += unseen.played && seed == *seeds.begin();
            }
        }
    }
    return taken;
}

// A try skips the frames in which nothing happens, yet comes to rest exactly where the same
// swap played frame by frame does: the same board, score, targets and failures.
TEST_P(GreedyTries, SteppedToEachNextEventTheyRestAsPlayedFrameByFrame) {
    const int level = GetParam();
    playtest::PlayHarness h;
    ASSERT_TRUE(h.startPlaying(setupFor(level, 7, bot::BotPolicy::Hint).levelPath, level, 7));
    int frames = 0, steps = 0;
    for (int turn = 0; turn < 6 && h.play().state() == ScreenPlay::State::Playing; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        auto swaps = h.board()->rankedTips(5);
        ASSERT_FALSE(swaps.empty());
        const long seed = 40 + turn;
        for (const auto& s : swaps) {
            const int col = s.cell % 11, row = s.cell / 11;
            TriedMove quick = tryMove(h.play(), col, row, s.dir, seed);
            TriedMove slow = tryMove(h.play(), col, row, s.dir, seed, TryStepping::ScreenFrames);
            EXPECT_TRUE(sameTry(quick, slow)) << "swap at " << s.cell << " dir " << s.dir;
            frames += slow.frames;
            steps += quick.steps;
        }
        auto best = swaps[0];
        ASSERT_TRUE(h.play().swap(best.cell % 11, best.cell / 11, best.dir));
        h.settle();
    }
    EXPECT_LT(steps, frames) << "some frames of a turn have nothing happen in them";
}

// Boards made for the specials and the obstacles: every combination of two specials, colour
// wipes (with a plain piece, hit by a blast, in a chain), blasts in chains and the elements
// they skip, and boards crowded with obstacles and belts. Every swap each board takes, unseen
// and on the screen, comes to the same rest: where the rules wait on timed steps (a bomb's
// blink, a wipe's removal 0.8 s on, the timed firing of a wipe combination, the obstacles'
// turn), the unseen try lives through the same events in the same frames.
struct TryBoard {
    const char* name;
    const char* fixture;
};
class TriesOnBoards : public ::testing::TestWithParam<TryBoard> {};

INSTANTIATE_TEST_SUITE_P(
    SpecialsAndObstacles, TriesOnBoards,
    ::testing::Values(
        TryBoard{"RowAndColumn", "fire_combo_row_col.tmx"}, TryBoard{"TwoRows", "fire_combo_row_row.tmx"},
        TryBoard{"TwoColumns", "fire_combo_col_col.tmx"}, TryBoard{"TwoBombs", "fire_combo_bomb_bomb.tmx"},
        TryBoard{"BlasterAndBomb", "fire_combo_blaster_bomb.tmx"},
        TryBoard{"BombAndBlasterAbove", "fire_combo_bomb_blaster_up.tmx"},
        TryBoard{"BlasterAndWipe", "fire_combo_blaster_wipe.tmx"},
        TryBoard{"BombAndWipe", "fire_combo_bomb_wipe.tmx"}, TryBoard{"TwoWipes", "fire_combo_wipe_wipe.tmx"},
        TryBoard{"TwoWipesOnIce", "fire_combo_wipe_wipe_ice.tmx"}, TryBoard{"Wipe", "fire_wipe.tmx"},
        TryBoard{"WipeInARow", "fire_wipe_in_row.tmx"}, TryBoard{"WipeChain", "fire_wipe_chain.tmx"},
        TryBoard{"BlastChain", "fire_chain.tmx"}, TryBoard{"BlastSkips", "fire_skips.tmx"},
        TryBoard{"Obstacles", "stress_obstacles.tmx"}, TryBoard{"Belts", "stress_belts.tmx"},
        TryBoard{"Showcase", "obstacles_showcase.tmx"}, TryBoard{"VineBombs", "play_win_vine_bombs.tmx"}),
    [](const ::testing::TestParamInfo<TryBoard>& param) { return std::string(param.param.name); });

// The fixture as a level to play: a board made to show a rule has no target, and would be won
// before its first swap; this copy (in the test's temporary folder) asks for 99 red pieces.
std::string playableCopy(const std::string& fixture) {
    std::ifstream in(playtest::fixturePath(fixture));
    std::stringstream text;
    text << in.rdbuf();
    std::string level = text.str();
    const size_t moves = level.find("<property name=\"moves\"");
    if (level.find("\"target_index\"") == std::string::npos && moves != std::string::npos)
        level.insert(
            moves,
            "<property name=\"target_index\" value=\"0\"/><property name=\"target_count\" value=\"99\"/>");
    const std::string path = ::testing::TempDir() + "tries_" + fixture;
    std::ofstream(path) << level;
    return path;
}

TEST_P(TriesOnBoards, EveryTakenSwapRestsUnseenAsOnTheScreen) {
    playtest::PlayHarness h;
    ASSERT_TRUE(h.startPlaying(playableCopy(GetParam().fixture), 50, 3));
    EXPECT_GT(expectEveryTakenSwapTriesAsOnScreen(h, {11, 12}), 0);
}

// The random generator's state, read without moving it.
std::array<unsigned short, 3> randomState() {
    unsigned short any[3] = {0, 0, 0}, now[3];
    std::memcpy(now, seed48(any), sizeof now);
    seed48(now);
    return {now[0], now[1], now[2]};
}

// Every node of the scene, in tree order: where it hangs, where it stands and how it looks.
std::string sceneText(const platform::Node* node, int depth = 0) {
    char line[160];
    snprintf(line, sizeof line, "%d %p %.3f,%.3f %.3f,%.3f %.2f %d %d %d %zu\n", depth,
             static_cast<const void*>(node), node->getPositionX(), node->getPositionY(), node->getScaleX(),
             node->getScaleY(), node->getRotation(), node->getOpacity(), node->isVisible(),
             node->getLocalZOrder(), node->getChildrenCount());
    std::string text = line;
    for (const platform::Node* child : node->getChildren()) text += sceneText(child, depth + 1);
    return text;
}

TEST(TriedMove, ReportsWhatTheSwapCollectsAndPutsTheScreenBack) {
    playtest::PlayHarness h;
    ASSERT_TRUE(h.startPlaying(setupFor(3, 1, bot::BotPolicy::Hint).levelPath, 3, 4));
    GameBoard* board = h.board();
    GameLayer* screen = h.screen();
    const auto grid = BoardSession::gridRows(board);
    const auto random = randomState();
    const double clock = platform::Clock::now();
    const unsigned long frames = platform::Director::getInstance()->getTotalFrames();
    const int score = g_nScore, moves = screen->m_nMoves, got = screen->m_nTargetGot[1];
    const size_t actions = platform::Director::getInstance()->getActionManager()->getNumberOfRunningActions();
    const size_t children = board->getChildrenCount();
    const std::string scene = sceneText(platform::Director::getInstance()->getRunningScene());

    auto swaps = board->rankedTips(5);
    ASSERT_FALSE(swaps.empty());
    int collected = 0;
    for (const auto& s : swaps) {
        TriedMove tried = tryMove(h.play(), s.cell % 11, s.cell / 11, s.dir, 5);
        EXPECT_TRUE(tried.played);
        EXPECT_GT(tried.score, score) << "a swap that makes a line scores";
        EXPECT_GT(tried.frames, 0);
        collected += tried.got[0] + tried.got[1];
        EXPECT_EQ(BoardSession::gridRows(board), grid);
        EXPECT_EQ(randomState(), random);
        EXPECT_EQ(platform::Clock::now(), clock);
        EXPECT_EQ(platform::Director::getInstance()->getTotalFrames(), frames);
        EXPECT_EQ(g_nScore, score);
        EXPECT_EQ(screen->m_nMoves, moves);
        EXPECT_EQ(screen->m_nTargetGot[1], got);
        EXPECT_EQ(platform::Director::getInstance()->getActionManager()->getNumberOfRunningActions(),
                  actions);
        EXPECT_EQ(board->getChildrenCount(), children);
        EXPECT_EQ(sceneText(platform::Director::getInstance()->getRunningScene()), scene)
            << "every node of the scene stands and looks as before the try";
        EXPECT_FALSE(platform::Director::getInstance()->onClockOfItsOwn());
        EXPECT_EQ(h.play().state(), ScreenPlay::State::Playing);
    }
    EXPECT_GT(collected, 0)
        << "level 3 collects bombs and pieces of a colour: some of its best swaps clear some";
}

// A try's refills come from its own seed: the same seed tries the same future whatever the
// real generator and clock hold (the pieces that will really fall), and other seeds try other
// futures.
TEST(TriedMove, DrawsItsRefillsFromItsOwnSeedNotFromWhatWillReallyFall) {
    playtest::PlayHarness h;
    ASSERT_TRUE(h.startPlaying(setupFor(3, 1, bot::BotPolicy::Hint).levelPath, 3, 4));
    auto swaps = h.board()->rankedTips(5);
    ASSERT_FALSE(swaps.empty());
    int differingFutures = 0;
    for (const auto& s : swaps) {
        const int col = s.cell % 11, row = s.cell / 11;
        TriedMove first = tryMove(h.play(), col, row, s.dir, 21);
        // Another real future: the clock the refills are seeded from, and the generator.
        const double clock = platform::Clock::now();
        const auto random = randomState();
        platform::Clock::set(clock + 12345.678);
        srand48(99);
        TriedMove again = tryMove(h.play(), col, row, s.dir, 21);
        TriedMove other = tryMove(h.play(), col, row, s.dir, 22);
        platform::Clock::set(clock);
        unsigned short back[3] = {random[0], random[1], random[2]};
        seed48(back);
        EXPECT_TRUE(sameTry(first, again)) << "swap at " << s.cell << " dir " << s.dir;
        differingFutures += !sameTry(first, other);
    }
    EXPECT_GT(differingFutures, 0) << "another seed drops other pieces into some swap's holes";
}

}  // namespace
