/*
 * Runs either the board sandbox or the full play screen, depending on the options, so one load
 * fills only one of m_sandbox and m_play, and the later calls act on whichever is set. Loading the
 * play screen also plays the scripted input in a fixed order: swaps, then boosters, then the held
 * booster. load has to come before the other calls for them to have any effect.
 */
#include "app/GameContent.h"

#include <cstdio>

#include "app/BoardSandbox.h"
#include "app/DebugOverlay.h"
#include "app/GameSetup.h"
#include "board/GameBoard.h"
#include "platform/Director.h"
#include "platform/TileLayerSprites.h"
#include "play/ScreenPlay.h"

using namespace platform;

// Defined here, where BoardSandbox and ScreenPlay are complete types, because the unique_ptr
// members need that to delete them.
GameContent::GameContent() = default;
GameContent::~GameContent() = default;

int GameContent::load(const GameOptions& options) {
    if (options.boardSandbox) {
        m_sandbox = std::make_unique<BoardSandbox>();
        return prepareSandbox(*m_sandbox, options);
    }
    return loadPlayScreen(options);
}

int GameContent::loadPlayScreen(const GameOptions& options) {
    std::string error;
    int number = 1;
    std::string path = BoardSandbox::levelPath(options.level, number, error);
    if (options.levelNumber > 0) number = options.levelNumber;
    m_play = std::make_unique<ScreenPlay>();
    m_play->setGameMode(options.boss ? GAME_MODE_BOSS : GAME_MODE_NORMAL);
    // An empty path skips start, so the message printed is the one levelPath left in error.
    if (path.empty() || !m_play->start(path, number, &error)) {
        std::fprintf(stderr, "sugary: %s\n", error.c_str());
        return 2;
    }
    if (GameBoard* board = m_play->board()) addTileSprites(board->map);
    m_debug = DebugOverlay::create();
    if (Scene* scene = Director::getInstance()->getRunningScene()) scene->addChild(m_debug, 100000);
    if (options.debugView) m_debug->toggle();
    for (const ScriptedSwap& s : options.swaps) {
        ScreenPlay::State state = ScreenPlay::State::Busy;
        if (!m_play->waitUntilIdle(120.f, &state)) {
            std::fprintf(stderr, "sugary: the play screen never became ready for a swap\n");
            return 3;
        }
        // An ended level drops only the remaining swaps and is not a failure, unlike the timeout
        // above, which ends the load with 3.
        if (state != ScreenPlay::State::Playing) {
            std::fprintf(stderr, "sugary: the level ended before swap %d,%d,%d\n", s.col, s.row, s.dir);
            break;
        }
        if (!m_play->swap(s.col, s.row, s.dir))
            std::fprintf(stderr, "sugary: swap %d,%d,%d was refused by the board\n", s.col, s.row, s.dir);
    }
    for (const ScriptedBooster& b : options.boosters) {
        if (!waitForInput("booster")) return 3;
        if (!m_play->useBooster(b.index, b.col, b.row))
            std::fprintf(stderr, "sugary: booster %d on %d,%d was not used\n", b.index, b.col, b.row);
    }
    // Comes last and no frame is stepped after it here, so load returns with the drag as this call
    // left it.
    if (options.heldBooster) {
        if (!waitForInput("booster")) return 3;
        m_play->dragBoosterTo(options.heldBooster->index, options.heldBooster->col, options.heldBooster->row);
    }
    return 0;
}

bool GameContent::waitForInput(const char* what) {
    ScreenPlay::State state = ScreenPlay::State::Busy;
    if (!m_play->waitUntilIdle(120.f, &state)) {
        std::fprintf(stderr, "sugary: the play screen never became ready for a %s\n", what);
        return false;
    }
    return true;
}

void GameContent::stepFrame() {
    if (m_sandbox) m_sandbox->session().stepFrame();
    if (m_play) m_play->stepFrame();
}

// The sandbox owns its own overlay and m_debug is set only for the play screen, so one call does
// not toggle both.
void GameContent::toggleDebugView() {
    if (m_sandbox) m_sandbox->toggleDebugView();
    if (m_debug) m_debug->toggle();
}

int GameContent::swapsMade() const {
    GameBoard* board = m_sandbox ? m_sandbox->session().board() : (m_play ? m_play->board() : nullptr);
    return board ? board->movesMade : 0;
}
