// GameBoard: the per-frame board cycle and the end of a turn.
//
// Each frame not held by `busy` (or by a booster animation or the reshuffle bottle of the
// play screen) refills, then resolves lines; a frame with nothing to do counts still time, and
// more than 0.2 s of stillness ends the turn that a swap opened. A board left without a swap
// is handed to the play screen's reshuffle only at rest after the turn and the obstacles' turn.
#include "board/BoardScreen.h"
#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "board/PlayedLevel.h"
#include "platform/Action.h"

using namespace platform;

namespace {

bool anythingMovingOrBlinking() {
    for (CandyBlock* c : *g_pCandys)
        if (c->isGoing || c->bombBlinking) return true;
    return false;
}

}  // namespace

void GameBoard::onTick(float dt) {
    BoardScreen& screen = BoardScreen::attached();
    tickActed = false;
    tickVersion = g_nBoardVersion;
    if (busy || screen.holdsCycle()) {
        stillTime = idleTime = 0;
        return;
    }
    idleTime += dt;
    if (fillBoard(false) > 0) {
        tickActed = true;
        tickVersion = g_nBoardVersion;
        delay(0.2f);
        return;
    }
    if (deleteEquals()) {
        tickActed = true;
        return;
    }
    screen.checkTargets();

    if (anythingMovingOrBlinking()) {
        stillTime = 0;
    } else {
        stillTime += dt;
        if (stillTime > kStillEndsTurn && !loopRunning) {
            tickActed = true;
            stillTime = 0;
            if (turnActive == 1) {
                cascadeCount = 0;
                turnActive = 0;
                forgetPortalPasses();
                detect_Msg();
                if (!clearedCells.empty()) {
                    clearedCells.clear();
                    ++basketTurns;
                    setSpecialCandyAction();
                }
            }
            bool won = screen.detectWin();
            if (!won && movesMade > 0) screen.detectFailure();
            // The reshuffle waits for the board to rest after the whole turn, the obstacles'
            // turn included: they may free a swap, or decide the level first.
            if (turnActive == 0 && !obstacleTurnPending && isNoMatch() && screen.movesLeft() > 0)
                screen.reshuffle();
        }
    }
    bool hinted = tipShown;
    addTips();
    tickActed = tickActed || hinted != tipShown;
    tickVersion = g_nBoardVersion;
}

int GameBoard::quietTicksAhead(float dt, int most) const {
    // A tick that did work, or a board changed since, may be followed by more.
    if (tickActed || tickVersion != g_nBoardVersion) return 0;
    if (busy || BoardScreen::attached().holdsCycle()) return most;  // held: only timed steps end it
    // The times are summed as the ticks sum them, frame by frame, so the tick that crosses a
    // mark is found exactly.
    int quiet = most;
    if (!tipShown) {
        float idle = idleTime;
        int k = 0;
        while (k < quiet && (idle += dt) <= kHintAfter) ++k;
        quiet = k;
    }
    if (anythingMovingOrBlinking()) return quiet;  // still time stays 0 until something lands
    if (loopRunning) return quiet;
    float still = stillTime;
    int k = 0;
    while (k < quiet && (still += dt) <= kStillEndsTurn) ++k;
    return k;
}

void GameBoard::passQuietTicks(int ticks, float dt) {
    if (busy || BoardScreen::attached().holdsCycle()) {
        stillTime = idleTime = 0;
        return;
    }
    bool moving = anythingMovingOrBlinking();
    for (int i = 0; i < ticks; ++i) {
        idleTime += dt;
        stillTime = moving ? 0 : stillTime + dt;
    }
}

void GameBoard::detect_Msg() {
    BoardScreen& screen = BoardScreen::attached();
    if (screen.showNextTutorialStep()) return;
    // Praise by the number of cells cleared in the whole turn.
    struct Praise {
        size_t atLeast;
        int sound, message;
    };
    static const Praise kPraise[] = {{18, 30, 5}, {14, 29, 4}, {10, 28, 3}, {6, 27, 2}};
    size_t n = clearedCells.size();
    for (const Praise& p : kPraise) {
        if (n >= p.atLeast) {
            playBoardSound(p.sound);
            screen.showMessage(p.message);
            return;
        }
    }
}

void GameBoard::setSpecialCandyAction() {
    // All timed from the end of the turn.
    auto after = [this](float t, void (GameBoard::*step)()) {
        runAction(
            Sequence::create(DelayTime::create(t), CallFunc::create([this, step] { (this->*step)(); })));
    };
    obstacleTurnPending = true;
    after(0.1f, &GameBoard::makeChocolate);
    after(0.1f, &GameBoard::makeWaterGrowp);
    after(0.1f, &GameBoard::makeTimeBoom);
    after(0.15f, &GameBoard::makeBeltMove);
    after(0.2f, &GameBoard::monsterMove);
    // The monsters move last; what they set going is waited for as moving pieces.
    after(0.2f, &GameBoard::endObstacleTurn);
}

void GameBoard::endObstacleTurn() {
    obstacleTurnPending = false;
}

bool GameBoard::isSettled() const {
    if (busy || turnActive != 0 || loopRunning) return false;
    for (CandyBlock* c : *g_pCandys)
        if (c->isGoing) return false;
    return true;
}

bool GameBoard::canTakeTouch() const {
    if (busy || g_GameOver || no_moves_flag || turnActive > 0 || loopRunning || selected) return false;
    if (BoardScreen::attached().targetsMet()) return false;
    return true;
}
