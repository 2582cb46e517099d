// Boss mode on the play screen: the health bar and its marker follow the damage dealt, each
// target dealing damage only up to its amount, the boss flinches once per hit reaction, and the
// meteor counts moves down and turns a plain piece, unless its element counts for a target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PlayHarness.h"
#include "board/CandyBlock.h"
#include "platform/Armature.h"
#include "platform/Label.h"
#include "platform/ProgressTimer.h"
#include "platform/Sprite.h"

namespace {

using playtest::PlayHarness;

struct BossPlay : PlayHarness {
    bool open(const std::string& fixture) {
        // The mode has to be set before the level starts. The result is false when the start fails
        // or when play is not waiting for a move within 30 seconds.
        setGameMode(GAME_MODE_BOSS);
        if (!start(fixture)) return false;
        ScreenPlay::State state;
        return play().waitUntilIdle(30, &state) && state == ScreenPlay::State::Playing;
    }
};

TEST(Boss, TheBarAndMarkerShowTheHealthLeftAndStayEmptyPastTheNeededSum) {
    struct Case {
        int got;           // of 30 needed
        double left;       // health left
        bool markerShown;  // only between full and empty
    };
    // The share left is 1 - got / 30, so 24 leaves 0.2. With 45 it would be -0.5, and the last
    // case checks that it stops at 0.
    const Case cases[] = {
        {0, 1.0, false}, {15, 0.5, true}, {24, 0.2, true}, {30, 0.0, false}, {45, 0.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.got);
        BossPlay h;
        ASSERT_TRUE(h.open("boss_meteor.tmx"));
        GameLayer* s = h.screen();
        // Sets the collected count directly instead of playing for it; updateGameInfos then
        // carries it to the bar and the marker, which are read a little later.
        s->m_nTargetGot[0] = c.got;
        s->updateGameInfos();
        h.play().stepSeconds(0.3f);
        EXPECT_NEAR(s->bossHealthLeft(), c.left, 1e-9);
        EXPECT_NEAR(s->bossBar()->getPercentage(), c.left * 100, 0.01);
        EXPECT_EQ(s->bossMarker()->isVisible(), c.markerShown);
        if (c.markerShown) {
            // The marker travels 235 to the left, from 369 at full health towards 134 at none:
            // half the health puts it at 251.5, a fifth at 181.
            EXPECT_NEAR(s->bossMarker()->getPositionX(), 369 - (1 - c.left) * 235, 0.01);
        }
    }
}

// The boss_meteor fixture with its targets and meteor replaced; returns the copy's path.
std::string bossLevel(const std::string& name, const std::string& targets, const std::string& counts,
                      const std::string& meteor) {
    std::ifstream in(playtest::fixturePath("boss_meteor.tmx"));
    std::stringstream text;
    text << in.rdbuf();
    std::string tmx = text.str();
    auto set = [&](const std::string& property, const std::string& value) {
        std::string key = "name=\"" + property + "\" value=\"";
        size_t at = tmx.find(key);
        EXPECT_NE(at, std::string::npos) << property;
        if (at == std::string::npos) return;
        at += key.size();
        tmx.replace(at, tmx.find('"', at) - at, value);
    };
    set("target_index", targets);
    set("target_count", counts);
    set("boss_mode", meteor);
    // In a folder of the test's own, beside a copy of the tileset the level names.
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / ("sugary-boss-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(playtest::fixturePath("boss_meteor.tmx")).parent_path() / "elements.tsx",
                  dir / "elements.tsx", fs::copy_options::overwrite_existing);
    std::string out = (dir / (name + ".tmx")).string();
    std::ofstream(out) << tmx;
    return out;
}

TEST(Boss, EachTargetDealsDamageOnlyUpToItsAmountSoNoColourFellsTheBossAlone) {
    struct Case {
        int got0, got1;  // of 10 colour-1 and 20 colour-2 pieces needed
        double left;
        bool felled;
    };
    const Case cases[] = {
        {0, 0, 1.0, false},        {10, 0, 2.0 / 3, false}, {45, 0, 2.0 / 3, false},
        {45, 19, 1.0 / 30, false}, {10, 20, 0.0, true},     {12, 25, 0.0, true},
    };
    std::string level = bossLevel("two_targets", "0,1", "10,20", "43,2");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.got0) + "," + std::to_string(c.got1));
        BossPlay h;
        ASSERT_TRUE(h.open(level));
        GameLayer* s = h.screen();
        s->m_nTargetGot[0] = c.got0;
        s->m_nTargetGot[1] = c.got1;
        s->updateGameInfos();
        h.play().stepSeconds(0.3f);
        EXPECT_NEAR(s->bossHealthLeft(), c.left, 1e-9);
        EXPECT_NEAR(s->bossBar()->getPercentage(), c.left * 100, 0.01);
        EXPECT_EQ(s->isTargetCompleteCheck(), c.felled);
    }
    std::filesystem::remove(level);
}

TEST(Boss, AMeteorWhoseElementCountsForATargetIsNeverFired) {
    struct Case {
        const char* meteor;  // boss_mode
        const char* target;  // target kind
        bool meteorShown;
    };
    const Case cases[] = {
        {"43,2", "0", true},    // chocolate on a colour level
        {"43,2", "42", false},  // chocolate on a chocolate level
        {"30,2", "31", false},  // a rock degrades into the rock the target counts
        {"30,2", "29", false},  // the rock itself
        {"29,2", "14", false},  // a double lollipop becomes a lollipop
        {"15,2", "25", true},   // a lollipop on a block level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.meteor) + " / kind " + c.target);
        std::string level = bossLevel("meteor", c.target, "30", c.meteor);
        BossPlay h;
        ASSERT_TRUE(h.open(level));
        GameLayer* s = h.screen();
        EXPECT_EQ(s->meteorLabel() != nullptr, c.meteorShown);
        std::filesystem::remove(level);
    }
}

TEST(Boss, AHitDuringTheHitReactionShowsNoSecondOne) {
    BossPlay h;
    ASSERT_TRUE(h.open("boss_meteor.tmx"));
    GameLayer* s = h.screen();
    s->mouthShotStarted();
    EXPECT_FALSE(s->bossArmature(0)->isVisible());
    EXPECT_TRUE(s->bossArmature(1)->isVisible());
    h.play().stepSeconds(0.1f);
    s->mouthShotStarted();  // ignored: the first reaction still runs
    // This makes 0.27 s since the first hit, just past the reaction's 0.25 s. Had the second hit
    // restarted it, it would run until 0.35 s and the checks below would still find armature 1
    // showing.
    h.play().stepSeconds(0.17f);
    EXPECT_TRUE(s->bossArmature(0)->isVisible()) << "the first reaction's 0.25 s are over";
    EXPECT_FALSE(s->bossArmature(1)->isVisible());
}

TEST(Boss, TheMeteorCountsMovesDownAndTurnsAPlainPiece) {
    BossPlay h;
    ASSERT_TRUE(h.open("boss_meteor.tmx"));
    GameLayer* s = h.screen();
    ASSERT_TRUE(s->meteorLabel());
    EXPECT_EQ(s->meteorLabel()->getString(), "2");
    s->increaseMoves();
    EXPECT_EQ(s->meteorLabel()->getString(), "1");
    // Counts the pieces on the board with index 43, the one a meteor leaves behind. It is 0 before
    // the landing, so the 1 afterwards can only come from the meteor.
    auto count43 = [&] {
        int n = 0;
        for (CandyBlock* c : *g_pCandys) n += c->getIndex() == 43;
        return n;
    };
    EXPECT_EQ(count43(), 0);
    // The second move uses up the count of 2 and sends the meteor; the time that follows lets it
    // land before the board is counted.
    s->increaseMoves();
    h.play().stepSeconds(1.5f);
    EXPECT_EQ(count43(), 1) << "the meteor landed on one piece";
    EXPECT_EQ(s->meteorLabel()->getString(), "2") << "and the count starts again";
}

TEST(Boss, AMeteorWithoutAPlainPieceIsLostAndTriedAgainNextMove) {
    BossPlay h;
    h.setGameMode(GAME_MODE_BOSS);
    ASSERT_TRUE(h.start("boss_no_plain.tmx"));  // a board without a swap: no waiting for one
    h.play().stepSeconds(6);
    GameLayer* s = h.screen();
    ASSERT_TRUE(s->meteorLabel());
    // The counter stays at 1 after a lost meteor instead of starting again, so the very next move
    // tries once more. Two rounds show that this repeats.
    for (int move = 0; move < 2; ++move) {
        s->increaseMoves();
        h.play().stepSeconds(1);
        EXPECT_EQ(s->meteorLabel()->getString(), "1");
        for (CandyBlock* c : *g_pCandys) EXPECT_NE(c->getIndex(), 43);
    }
}

TEST(Boss, ALevelWithoutABossMeteorHasNoCounter) {
    BossPlay h;
    ASSERT_TRUE(h.open("play_win.tmx"));
    EXPECT_EQ(h.screen()->meteorLabel(), nullptr);
    int moves = h.screen()->m_nMoves;
    h.screen()->increaseMoves();
    // Despite its name, increaseMoves takes one from the moves left, and it must do so without a
    // meteor counter to update.
    EXPECT_EQ(h.screen()->m_nMoves, moves - 1);
}

TEST(Boss, TheBossFallsWhenTheTargetIsCollectedAndTheLevelIsWon) {
    BossPlay h;
    ASSERT_TRUE(h.open("play_win.tmx"));
    // This single swap collects the whole target, so settling ends in a win, with armature 2 shown
    // in place of armature 0 and sound 52 played just once.
    ASSERT_TRUE(h.play().swap(2, 1, 2));
    EXPECT_EQ(h.settle(), ScreenPlay::State::Won);
    EXPECT_TRUE(h.screen()->isBossDefeated());
    EXPECT_TRUE(h.screen()->bossArmature(2)->isVisible());
    EXPECT_FALSE(h.screen()->bossArmature(0)->isVisible());
    EXPECT_EQ(h.soundCount(52), 1);
}

}  // namespace
