// Targets: which pieces count, the flights to the icons and their counting on arrival, the
// flags, stars from progress and the redraw rule of new cakes, bombs and monsters.
#include <gtest/gtest.h>

#include "PlayHarness.h"
#include "board/ElementCatalogue.h"

namespace {

using playtest::PlayHarness;

// Checks the target rules of the play screen, partly by calling them directly and partly by
// sending pieces to the icons and letting time pass. A target is a slot: its kind, the amount
// needed and the amount got stand at the same index of three arrays, and m_nTargetCount tells how
// many slots are in use. Tests write these fields themselves to set up a state, then ask the
// screen for its verdict. A piece that is sent changes no count until the harness has stepped time
// far enough for it to land.
TEST(Targets, WhichPiecesCountForAKind) {
    struct Case {
        int kind, id, special;
        bool counts;
    };
    // In the rows for kinds 0, 5, 8 and 26 the piece that counts has the id one above the kind.
    // Kind 21 takes specials 2 and 3 but not 4, kind 22 takes 4 but not 2, and kind 24 takes two
    // ids, 36 and 41.
    const Case cases[] = {
        {0, 1, 0, true},
        {0, 2, 0, false},
        {5, 6, 0, true},
        {21, 3, 2, true},
        {21, 3, 3, true},
        {21, 3, 4, false},
        {22, 4, 4, true},
        {22, 4, 2, false},
        {24, 36, 0, true},
        {24, 41, 0, true},
        {24, 42, 0, false},
        {26, 27, 0, true},
        {26, 28, 0, false},
        {8, 9, 0, true},
        // A blaster whose id tells its type counts for the blaster target by the id alone.
        {21, 50, specialTypeForId(50), true},
        {21, 51, specialTypeForId(51), true},
        {22, 52, specialTypeForId(52), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " / " + std::to_string(c.id));
        EXPECT_EQ(GameLayer::targetCounts(c.kind, c.id, c.special), c.counts);
    }
}

TEST(Targets, NewMonstersAreDrawnAgainOnlyForAFinishedTargetOfTheirOwn) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_two_slots.tmx"));
    GameLayer* s = h.screen();
    // From here the slots are set by hand, in place of what the fixture asks for. The answer is
    // true only while the monster's own target is full and another monster target is still open.
    s->m_nTargetCount = 2;
    s->m_nTargetKind[0] = 8, s->m_nTargetNeed[0] = 2, s->m_nTargetGot[0] = 2;  // monster 9: done
    s->m_nTargetKind[1] = 9, s->m_nTargetNeed[1] = 2, s->m_nTargetGot[1] = 0;  // monster 10: open
    EXPECT_TRUE(s->targetSingleFinsh(9));
    EXPECT_FALSE(s->targetSingleFinsh(10));
    EXPECT_FALSE(s->targetSingleFinsh(11)) << "no target of its own";
    s->m_nTargetGot[1] = 2;
    EXPECT_FALSE(s->targetSingleFinsh(9)) << "every monster target done: any monster may come";
    // Opens slot 1 again, which brings back the state that gave true for monster 9, so the flag
    // set next is the only difference.
    s->m_nTargetGot[1] = 0;
    s->m_bTargetComplete = true;
    EXPECT_FALSE(s->targetSingleFinsh(9));
    s->m_bTargetComplete = false;
    // The slot is still short, 0 of 2, but kind 0 is a plain piece, and an open piece target is no
    // reason to draw a monster again.
    s->m_nTargetKind[1] = 0;  // no monster target open any more, only pieces
    EXPECT_FALSE(s->targetSingleFinsh(9));
}

TEST(Targets, APieceCountsWhenItLandsForTheSlotItWasSentTo) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_two_slots.tmx"));
    GameLayer* s = h.screen();
    h.play().stepSeconds(5);  // the icons have appeared
    // A red piece turned into a blaster in place keeps its plain id; it was sent to slot 1.
    s->m_nTargetKind[1] = 21;
    // The third argument is the slot, and it alone decides what is counted: by its plain id 1 this
    // piece would not match kind 21.
    s->setTargetCandyFly(30, 1, 1, 10);
    EXPECT_EQ(s->m_flyingItems.size(), 1u);
    EXPECT_EQ(s->m_nTargetGot[1], 0) << "counted on arrival, not when sent";
    h.play().stepSeconds(3);
    EXPECT_TRUE(s->m_flyingItems.empty());
    EXPECT_EQ(s->m_nTargetGot[1], 1);
    EXPECT_EQ(s->m_nTargetGot[0], 0);
}

TEST(Targets, TwoPiecesForOneIconAreBothCountedAndItPulsesOnce) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_two_slots.tmx"));
    GameLayer* s = h.screen();
    h.play().stepSeconds(5);
    // Drops the sounds made so far, so that the count below covers the two landings only.
    h.clearSounds();
    s->setTargetCandyFly(30, 2, 0, 10);
    // Sent without a step in between, so both are on their way together and share one pulse.
    s->setTargetCandyFly(31, 2, 0, 20);
    h.play().stepSeconds(3);
    EXPECT_EQ(s->m_nTargetGot[0], 2);
    EXPECT_EQ(h.soundCount(56), 1) << "the icon pulses when the last one lands";
}

TEST(Targets, AFinishedTargetShowsItsFlagOnceAndKeepsCounting) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_two_slots.tmx"));  // slot 0 needs 3 of element 2
    GameLayer* s = h.screen();
    h.play().stepSeconds(5);
    h.clearSounds();
    for (int i = 0; i < 5; ++i) {
        s->setTargetCandyFly(30 + i, 2, 0, 10);
        // Two seconds let each piece land before the next is sent, so the amount goes 1, 2, 3, 4,
        // 5 and passes the needed 3 on the third.
        h.play().stepSeconds(2);
    }
    EXPECT_EQ(s->m_nTargetGot[0], 5);
    EXPECT_EQ(h.soundCount(34), 1) << "one flag, when the third landed";
}

TEST(Targets, StarsFollowTheShareOfTargetsCollected) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_win.tmx"));
    GameLayer* s = h.screen();
    // With 100 needed, the amount got is also the percentage.
    s->m_nTargetNeed[0] = 100;
    // Stars come at 33, 66 and 99 percent; the pairs test one below and exactly at each limit. 140
    // shows that going past the need adds no fourth star.
    const std::pair<int, int> steps[] = {{32, 0}, {33, 1}, {65, 1}, {66, 2}, {98, 2}, {99, 3}, {140, 3}};
    for (auto [got, stars] : steps) {
        SCOPED_TRACE(got);
        s->m_nTargetGot[0] = got;
        s->updateGameInfos();
        EXPECT_EQ(s->m_nStars, stars);
    }
}

TEST(Targets, ALevelWithoutTargetsEarnsNoStarsAndDoesNotDivideByZero) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_win.tmx"));
    GameLayer* s = h.screen();
    // With no slots the needed amounts add up to 0, which must not become a divisor. No slot is
    // open either, so the targets count as complete.
    s->m_nTargetCount = 0;
    s->updateGameInfos();
    EXPECT_EQ(s->m_nStars, 0);
    EXPECT_TRUE(s->isTargetCompleteCheck());
}

TEST(Targets, BossModeAddsTheSlotsTogetherEachUpToItsAmount) {
    PlayHarness h;
    ASSERT_TRUE(h.start("play_two_slots.tmx"));  // needs 3 and 10
    GameLayer* s = h.screen();
    // 13 is also the sum of both needs, 3 + 10, so a plain total would pass. In boss mode slot 0
    // gives at most 3, which makes 3 of 13.
    s->m_nTargetGot[0] = 13, s->m_nTargetGot[1] = 0;
    EXPECT_FALSE(s->isTargetCompleteCheck()) << "normal mode: every slot on its own";
    s->m_nGameMode = GAME_MODE_BOSS;
    EXPECT_FALSE(s->isTargetCompleteCheck()) << "a slot past its amount deals the boss no more damage";
    // Now 3 + 9 makes 12 of 13, one short; the tenth piece in slot 1 completes it.
    s->m_nTargetGot[0] = 3, s->m_nTargetGot[1] = 9;
    EXPECT_FALSE(s->isTargetCompleteCheck());
    s->m_nTargetGot[1] = 10;
    EXPECT_TRUE(s->isTargetCompleteCheck());
}

}  // namespace
