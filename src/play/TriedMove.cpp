#include "play/TriedMove.h"

#include <cstdlib>
#include <optional>

#include "board/BoardClock.h"
#include "board/BoardGlobals.h"
#include "board/BoardScreen.h"
#include "board/BoardSnapshot.h"
#include "board/GameBoard.h"
#include "platform/SceneSnapshot.h"
#include "play/GameLayer.h"
#include "play/ScreenPlay.h"
#include "play/TriedScreen.h"
#include "shell/PlayerState.h"

namespace {

constexpr float kRestLimit = 60.f;  // seconds of virtual time for a tried swap to come to rest
constexpr int kRestFrames = 2;      // frames at rest in a row: the next refill or line would have shown

bool atRest(const GameBoard* board) {
    return board->isSettled() && !board->obstacleTurnPending;
}

// The reference: every frame of the whole screen stepped, as a real play steps them.
bool restFrameByFrame(ScreenPlay& play, const GameBoard* board, TriedMove& tried) {
    int rest = 0;
    for (float t = 0; t <= kRestLimit && rest < kRestFrames; t += ScreenPlay::kFrame) {
        play.stepFrame();
        ++tried.frames;
        ++tried.steps;
        rest = atRest(board) ? rest + 1 : 0;
    }
    return rest >= kRestFrames;
}

}  // namespace

unsigned long long boardDigest() {
    // FNV-1a over each layer's elements in the order the rules walk them.
    unsigned long long h = 1469598103934665603ull;
    auto mix = [&h](long v) {
        h ^= static_cast<unsigned long long>(v);
        h *= 1099511628211ull;
    };
    for (const ElementList* list : {g_pCandys, g_pCovers, g_pMasks}) {
        mix(-1);
        for (CandyBlock* c : *list) {
            mix(c->getPos());
            mix(c->getIndex());
            mix(c->getSpecial());
        }
    }
    return h;
}

TriedMove tryMove(ScreenPlay& play, int col, int row, int dir, long futureSeed, TryStepping stepping) {
    TriedMove tried;
    GameLayer* screen = play.screen();
    GameBoard* board = play.board();
    if (!screen || !board) return tried;
    const bool onScreen = stepping == TryStepping::ScreenFrames;

    std::optional<platform::SceneSnapshot> scene;  // the reference touches the whole scene
    if (onScreen) scene.emplace(board->getScene());
    // One snapshot taken again for every try keeps its room: a try allocates little.
    static BoardSnapshot snapshot;
    snapshot.take(board);
    TriedScreen tally(*screen, onScreen);
    GameLayer::setAside(true);
    BoardScreen::attach(&tally);
    if (onScreen) screen->pause();
    // What falls in is drawn afresh for this try: the real refills are not the try's to see.
    srand48(futureSeed);
    board->seedsFromClock = false;
    {
        std::optional<BoardClock> clock;  // from the swap on, what the board starts runs on it
        if (!onScreen) clock.emplace(board);
        if (board->slideFrom(col, row, dir)) {
            if (onScreen) {
                tried.played = restFrameByFrame(play, board, tried);
            } else {
                tried.played = clock->runUntil([board] { return atRest(board); }, kRestFrames, kRestLimit);
                tried.frames = clock->frames();
                tried.steps = clock->steps();
            }
        }
        for (int k = 0; k < TriedMove::kSlots; ++k) tried.got[k] = tally.got[k];
        tried.score = g_nScore;
        tried.restingBoard = boardDigest();
        tried.monsterEscaped = board->monsterEscaped;
        tried.bombExploded = board->bombExploded;
        board->seedsFromClock = true;
        GameLayer::setAside(false);  // the play screen is the board's again
        snapshot.restore();          // on the board's clock still: what the restore stops stops there
    }
    if (scene) scene->restore();  // the screen's pause goes with the rest
    return tried;
}
