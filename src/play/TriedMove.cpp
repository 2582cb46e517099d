#include "play/TriedMove.h"

#include <cstdlib>

#include "board/BoardScreen.h"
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

// The screen the board reports to while a move is only tried: nothing is shown, and the
// cleared elements that a target counts are tallied, by the same rule and into the same first
// slot as the play screen would send them flying to.
class TriedScreen : public BoardScreen {
public:
    explicit TriedScreen(const GameLayer& screen) : m_slots(screen.m_nTargetCount) {
        for (int k = 0; k < TriedMove::kSlots; ++k) m_kind[k] = screen.m_nTargetKind[k];
    }
    void targetCleared(int, int id, int special, int) override {
        for (int k = 0; k < m_slots && k < TriedMove::kSlots; ++k) {
            if (GameLayer::targetCounts(m_kind[k], id, special)) {
                ++got[k];
                return;
            }
        }
    }
    int got[TriedMove::kSlots] = {0, 0, 0, 0, 0};

private:
    int m_slots;
    int m_kind[TriedMove::kSlots] = {0, 0, 0, 0, 0};
};

}  // namespace

TriedMove tryMove(ScreenPlay& play, int col, int row, int dir, long futureSeed) {
    TriedMove tried;
    GameLayer* screen = play.screen();
    GameBoard* board = play.board();
    if (!screen || !board) return tried;

    BoardSnapshot snapshot(board);
    TriedScreen tally(*screen);
    GameLayer::setAside(true);
    BoardScreen::attach(&tally);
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
    for (int k = 0; k < TriedMove::kSlots; ++k) tried.got[k] = tally.got[k];
    tried.score = g_nScore;
    tried.monsterEscaped = board->monsterEscaped;
    tried.bombExploded = board->bombExploded;

    board->seedsFromClock = true;
    GameLayer::setAside(false);  // the play screen is the board's again
    snapshot.restore();          // the screen's pause goes with the rest
    return tried;
}
