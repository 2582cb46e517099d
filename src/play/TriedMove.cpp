#include "play/TriedMove.h"

#include <cstdlib>

#include "board/BoardSnapshot.h"
#include "board/GameBoard.h"
#include "play/GameLayer.h"
#include "play/ScreenPlay.h"
#include "shell/PlayerState.h"

namespace {

constexpr float kRestLimit = 60.f;  // seconds of virtual time for a tried swap to come to rest
constexpr int kRestFrames = 2;      // frames at rest in a row: the next refill or line would have shown

bool atRest(const GameBoard* board) {
    return board->isSettled() && !board->obstacleTurnPending;
}

}  // namespace

TriedMove tryMove(ScreenPlay& play, int col, int row, int dir, long futureSeed) {
    TriedMove tried;
    GameLayer* screen = play.screen();
    GameBoard* board = play.board();
    if (!screen || !board) return tried;

    BoardSnapshot snapshot(board);
    TargetTally tally;
    tally.slots = screen->m_nTargetCount;
    for (int k = 0; k < TargetTally::kSlots; ++k) tally.kind[k] = screen->m_nTargetKind[k];
    g_pTargetTally = &tally;
    GameLayer::setAside(true);
    screen->pause();
    // What falls in is drawn afresh for this try: the real refills are not the try's to see.
    srand48(futureSeed);
    board->seedsFromClock = false;

    if (ScreenPlay::swapOn(board, col, row, dir)) {
        int rest = 0;
        for (float t = 0; t <= kRestLimit && rest < kRestFrames; t += ScreenPlay::kFrame) {
            play.stepFrame();
            ++tried.frames;
            rest = atRest(board) ? rest + 1 : 0;
        }
        tried.played = rest >= kRestFrames;
    }
    for (int k = 0; k < TargetTally::kSlots; ++k) tried.got[k] = tally.got[k];
    tried.score = g_nScore;
    tried.monsterEscaped = board->monsterEscaped;
    tried.bombExploded = board->bombExploded;

    board->seedsFromClock = true;
    GameLayer::setAside(false);
    g_pTargetTally = nullptr;
    snapshot.restore();  // the screen's pause goes with the rest
    return tried;
}
