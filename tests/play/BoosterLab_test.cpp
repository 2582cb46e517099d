// `sugary-lab play --screen` with boosters: --booster drags (or taps) an in-game booster once
// the screen takes input, --pre-booster chooses a pre-level booster before play, --game-mode
// boss plays the level against the boss; the JSON reports the stocks and each booster's use.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "../support/LabRun.h"
#include "../support/SaveFiles.h"

namespace {

using testsupport::fixtureLevel;
using testsupport::LabRun;
using testsupport::parseJson;
using testsupport::runLab;

// The process id keeps test processes that run at the same time from sharing a file. Within one
// process the same name gives the same path, so callers must clear what an earlier case left.
std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "sugary-boosters-" + std::to_string(getpid()) + "-" + name;
}

// A store whose newest level is `available`, with `stock` of every in-game booster.
std::string storeWith(int available, int stock) {
    std::string store = tempPath("store.db");
    testsupport::removeSave(store);
    std::string at = " --store '" + store + "'";
    EXPECT_EQ(runLab("save set AvailableLevelIndex " + std::to_string(available) + at).exitCode, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(
            runLab("save set BoosterCount_" + std::to_string(i) + " " + std::to_string(stock) + at).exitCode,
            0);
    return at;
}

// boosters.tmx: 11 by 7 without refill, a cake at (1, 2), row 6 only in columns 6 to 10.
TEST(BoosterLab, EachBoosterUsedTakesOneFromItsStock) {
    struct Case {
        const char* booster;
        int index;
        bool used;
    };
    // A booster is given as index,column,row, except for 0, which is tapped and needs no cell. The
    // refused hammer on the cake still appears in the report, with used false.
    const Case cases[] = {
        {"0", 0, true},     {"1,4,4", 1, true}, {"1,1,2", 1, false},  // the hammer lights nothing on a cake
        {"2,5,3", 2, true}, {"3,8,6", 3, true}, {"4,9,3", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.booster);
        std::string store = storeWith(30, 2);
        LabRun run = runLab("play " + fixtureLevel("boosters.tmx") +
                            " --level-number 30 --screen --booster " + c.booster + store);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        rapidjson::Document d = parseJson(run.out);
        // Exactly one entry is expected even when the booster was refused, and stopping here
        // protects the reads of element 0 below.
        ASSERT_EQ(d["booster_uses"].Size(), 1u);
        EXPECT_EQ(d["booster_uses"][0]["index"].GetInt(), c.index);
        EXPECT_EQ(d["booster_uses"][0]["used"].GetBool(), c.used);
        // Checks all five stocks, so that taking from the wrong booster is noticed too: after a
        // use of 2,5,3 they read 2, 2, 1, 2, 2.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d["boosters"][i].GetInt(), i == c.index && c.used ? 1 : 2) << "booster " << i;
        EXPECT_STREQ(d["state"].GetString(), "playing");
    }
}

TEST(BoosterLab, ABoosterThatCannotBeUsedCostsNothing) {
    struct Case {
        const char* what;
        // The newest level in the store decides whether a booster is unlocked, not the level
        // played: the runs all play level 30, yet the store at level 10 leaves the bomb locked.
        int available, stock;
        const char* booster;
        bool used;
        int stockAfter, coins;
    };
    // In the second case the purchase and the use cancel out, so the stock is 0 before and after,
    // and only the coins, 888 - 500 = 388, show that one was bought.
    const Case cases[] = {
        {"locked on level 10", 10, 2, "2,5,3", false, 2, 888},
        {"empty: the shop sells one for 500 of the 888 coins", 30, 0, "2,5,3", true, 0, 388},
        {"empty: 888 coins do not buy a row booster", 30, 0, "3,8,6", false, 0, 888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string store = storeWith(c.available, c.stock);
        LabRun run = runLab("play " + fixtureLevel("boosters.tmx") +
                            " --level-number 30 --screen --booster " + c.booster + store);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        rapidjson::Document d = parseJson(run.out);
        // The index is the first character of the option, which works because booster numbers have
        // a single digit.
        int index = c.booster[0] - '0';
        EXPECT_EQ(d["booster_uses"][0]["used"].GetBool(), c.used);
        EXPECT_EQ(d["boosters"][index].GetInt(), c.stockAfter);
        EXPECT_EQ(d["coins"].GetInt(), c.coins);
    }
}

TEST(BoosterLab, SwapsAndBoostersArePlayedInTheOrderGiven) {
    std::string store = storeWith(30, 2);
    // The hammers stand on both sides of the swap to show that the options are not grouped by
    // kind. If both hammers ran first, the second would also be used and the stock would end at 0
    // instead of 1.
    LabRun run =
        runLab("play " + fixtureLevel("play_win.tmx") +
               " --level-number 30 --screen --booster 1,0,6 --swap 2,1,2" + " --booster 1,0,5" + store);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rapidjson::Document d = parseJson(run.out);
    EXPECT_TRUE(d["booster_uses"][0]["used"].GetBool());
    EXPECT_TRUE(d["swaps"][0]["accepted"].GetBool());
    EXPECT_FALSE(d["booster_uses"][1]["used"].GetBool()) << "the swap won the level first";
    EXPECT_EQ(d["boosters"][1].GetInt(), 1);
    EXPECT_STREQ(d["state"].GetString(), "won");
}

TEST(BoosterLab, FiveMoreMovesBoughtBeforePlay) {
    std::string store = storeWith(30, 0);
    LabRun run = runLab("play " + fixtureLevel("boosters.tmx") +
                        " --level-number 30 --screen --pre-booster 2" + store);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rapidjson::Document d = parseJson(run.out);
    // No swap is given, so this is still the count at the start of play, with the bought moves
    // already in it.
    EXPECT_EQ(d["moves_left"].GetInt(), 25);
    EXPECT_EQ(d["coins"].GetInt(), 888 - 200);
    // The stock alone cannot tell a purchase that was used from no purchase at all; the 200 coins
    // spent and the selected flag below settle that.
    EXPECT_EQ(d["pre_boosters"][2].GetInt(), 0) << "bought and used at the start";
    EXPECT_TRUE(d["pre_booster_uses"][0]["selected"].GetBool());
}

TEST(BoosterLab, ABossLevelIsWonWithTheBossDefeated) {
    struct Case {
        const char* swaps;
        bool defeated;
        double left;
        const char* state;
    };
    // boss_left is a share of the full health, 1.0 untouched and 0.0 defeated. The one swap that
    // wins this level also empties it; without a swap the boss keeps everything and play goes on.
    for (Case c : {Case{" --swap 2,1,2", true, 0.0, "won"}, Case{"", false, 1.0, "playing"}}) {
        SCOPED_TRACE(c.swaps);
        LabRun run = runLab("play " + fixtureLevel("play_win.tmx") + " --screen --game-mode boss" + c.swaps);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        rapidjson::Document d = parseJson(run.out);
        EXPECT_EQ(d["boss_defeated"].GetBool(), c.defeated);
        EXPECT_DOUBLE_EQ(d["boss_left"].GetDouble(), c.left);
        EXPECT_STREQ(d["state"].GetString(), c.state);
    }
    LabRun normal = runLab("play " + fixtureLevel("play_win.tmx") + " --screen");
    // The member must be absent in normal mode, not merely false, so a reader of the JSON has to
    // test for it before reading it.
    EXPECT_FALSE(parseJson(normal.out).HasMember("boss_defeated")) << "only boss mode reports the boss";
}

TEST(BoosterLab, BadBoosterOptionsAreRefused) {
    struct Case {
        std::string args, messagePart;
    };
    // The numbers sit just past the limits: booster 5 where 4 is the last, pre-booster 3 where 2
    // is the last, and column 11 where columns count from 0 to 10.
    const Case cases[] = {
        {" --screen --booster 5,1,1", "--booster index must be 0 to 4"},
        {" --screen --booster 2", "needs the cell"},
        {" --screen --booster 2,11,0", "outside the board"},
        {" --booster 0", "add --screen"},
        {" --screen --pre-booster 3", "--pre-booster must be 0, 1 or 2"},
        {" --screen --game-mode hard", "--game-mode must be normal or boss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        LabRun run = runLab("play " + fixtureLevel("play_win.tmx") + c.args);
        // A refused option ends with code 2, explains itself on the error stream and prints
        // nothing on standard output, so a script never takes a refusal for a result.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
