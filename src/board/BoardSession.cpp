// BoardSession: a level played headless, set up the way the play screen sets up its board.
#include "board/BoardSession.h"

#include <cstdlib>

#include "board/AnimationManager.h"
#include "board/BoardGlobals.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/LevelsData.h"
#include "board/PlayedLevel.h"
#include "platform/Clock.h"
#include "platform/Director.h"

using namespace platform;

namespace {

constexpr float kBoardScale = 0.6329114f;  // the play screen's board scale
constexpr float kDesignWidth = 512, kDesignHeight = 911;

// The lists are created together, so the first pointer stands for all four; it is null until a
// board has made them.
void emptyBoardLists() {
    if (!g_pCandys) return;
    g_pCandys->clear();
    g_pCovers->clear();
    g_pMasks->clear();
    g_pDeletedCandys->clear();
}

}  // namespace

// The director, the play flags and the score are global and outlive a session, so a new one starts
// by clearing what was left behind.
BoardSession::BoardSession() {
    Director::reset();
    Director::getInstance()->setCanvas(nullptr);
    g_GameOver = false;
    no_moves_flag = false;
    g_GamePause = false;
    g_nScore = 0;
}

// The global lists would go on holding this board's elements, so they are emptied first. The scene
// holds the board and the effect player, so both pointers are dropped before the scene is let go.
BoardSession::~BoardSession() {
    emptyBoardLists();
    m_board = nullptr;
    m_animManager = nullptr;
    Director::reset();
    m_scene = nullptr;
}

void BoardSession::seed(long seed) {
    srand48(seed);
    Clock::useVirtual(static_cast<double>(seed));
}

void BoardSession::setLevelNumber(int n) {
    g_nLevelIndex = n;
}

// The first load makes the scene and effect player; later ones reuse them and replace just the
// board. The old board goes before the new file is read, so after a failed load waits and slides
// return false.
bool BoardSession::load(const std::string& path, int levelNumber, std::string* error) {
    Director* director = Director::getInstance();
    if (!m_scene) {
        m_scene = Scene::create();
        director->runWithScene(m_scene);
        AnimationManager* effects = AnimationManager::create();
        m_scene->addChild(effects, 99998);
        m_animManager = effects;
    }
    if (m_board) {
        m_board->removeFromParent();
        m_board = nullptr;
    }
    GameBoard* board = GameBoard::create();
    if (!board->loadLevelFile(levelNumber, path, error)) return false;
    board->setAnchorPoint({0, 0});
    board->setScale(kBoardScale);
    board->setCenterPos({kDesignWidth / 2, kDesignHeight / 2 - 100});
    board->onPause();
    m_scene->addChild(board, 5);
    m_board = board;
    // Play starts at once: no intro overlay waits here.
    board->onResume();
    return true;
}

void BoardSession::stepFrame() {
    Director::getInstance()->step(kFrame);
}

// Rounds to the nearest whole frame: 0.5 s is 30 frames, and the added half keeps a quotient such
// as 29.999 from being cut to 29.
void BoardSession::stepSeconds(float seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) stepFrame();
}

// Tests before each step, so a board that is ready already costs no time. The test after the loop
// catches one that became ready in the last frame.
bool BoardSession::waitUntilTouchable(float maxSeconds) {
    if (!m_board) return false;
    for (float t = 0; t <= maxSeconds; t += kFrame) {
        if (m_board->canTakeTouch()) return true;
        stepFrame();
    }
    return m_board->canTakeTouch();
}

bool BoardSession::waitUntilSettled(float maxSeconds) {
    if (!m_board) return false;
    // Settled, and still settled one second later (the obstacles' turn may stir it again).
    const int quietFrames = static_cast<int>(1.f / kFrame + 0.5f);
    // Counts settled frames in a row; any stir sets it back to 0. It must pass 60, so the 61st
    // settled look comes 60 steps after the first, and a limit well under one second gives false
    // even for a still board.
    int quiet = 0;
    for (float t = 0; t <= maxSeconds; t += kFrame) {
        quiet = m_board->isSettled() ? quiet + 1 : 0;
        if (quiet > quietFrames) return true;
        stepFrame();
    }
    return false;
}

Vec2 BoardSession::toWorld(Vec2 boardPoint) const {
    return m_board ? m_board->convertToWorldSpace(boardPoint) : boardPoint;
}

// The dispatcher gets world points, and delta is added before the conversion, so it scales with
// the board. True means turnActive went from zero to above zero; during an open turn the touches
// are still sent but the answer is false.
bool BoardSession::slide(int col, int row, Vec2 delta) {
    if (!m_board) return false;
    Vec2 start = GameBoard::cellCentre(col + row * 11);
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    bool wasOpen = m_board->turnActive > 0;
    events->dispatchTouchBegan(toWorld(start));
    events->dispatchTouchEnded(toWorld(start + delta));
    return !wasOpen && m_board->turnActive > 0;
}

bool BoardSession::swap(int col, int row, int dir) {
    // Slot 0 is a filler so that dir 1 to 4 indexes directly; y grows upwards, so up is +40.
    static const Vec2 kSlide[5] = {{0, 0}, {0, 40}, {0, -40}, {-40, 0}, {40, 0}};
    if (dir < 1 || dir > 4) return false;
    return slide(col, row, kSlide[dir]);
}

const char* BoardSession::gridLegend() {
    return "each cell is 4 characters, cells separated by one space, row 10 first:\n"
           "  characters 1-2: element id (01-79), '..' an empty playable cell, '##' a hole\n"
           "  character 3: special type: ' ' none, '|' column blaster, '-' row blaster,\n"
           "               '*' bomb, 'W' colour wipe\n"
           "  character 4: what lies on or under the cell: ' ' nothing, 'i' ice, 'l' lock,\n"
           "               'm' burrowing monster, 'v' vine lock, 'c' cover, 'C' two-layer cover\n"
           "               (an overlay is shown before a cover)";
}

std::vector<std::string> BoardSession::gridRows() const {
    return gridRows(m_board);
}

std::vector<std::string> BoardSession::gridRows(const GameBoard* board) {
    std::vector<std::string> rows;
    if (!board) return rows;
    for (int row = 10; row >= 0; --row) {
        std::string line;
        for (int col = 0; col <= 10; ++col) {
            int pos = col + row * 11;
            char cell[5] = "    ";
            CandyBlock* c = board->getCandy(pos);
            if (c) {
                cell[0] = static_cast<char>('0' + c->getIndex() / 10 % 10);
                cell[1] = static_cast<char>('0' + c->getIndex() % 10);
            } else if (board->isHole(pos)) {
                cell[0] = cell[1] = '#';
            } else {
                cell[0] = cell[1] = '.';
            }
            if (c) {
                switch (c->getSpecial()) {
                    case SPECIAL_COLUMN:
                        cell[2] = '|';
                        break;
                    case SPECIAL_ROW:
                        cell[2] = '-';
                        break;
                    case SPECIAL_BOMB:
                        cell[2] = '*';
                        break;
                    case SPECIAL_WIPE:
                        cell[2] = 'W';
                        break;
                    default:
                        break;
                }
            }
            if (CandyBlock* m = board->getMask(pos)) {
                // Indexed by maskValue: 4 and 5 both show as a vine lock, and so does a value
                // outside 1 to 5.
                static const char kMask[] = " ilmvv";
                int v = m->maskValue;
                cell[3] = v >= 1 && v <= 5 ? kMask[v] : 'v';
            } else if (CandyBlock* cover = board->getCover(pos)) {
                cell[3] = cover->getIndex() == 28 ? 'C' : 'c';
            }
            // The space goes before each cell but the first, so a row is 11 * 4 + 10 = 54
            // characters with no separator at the end.
            if (col) line += ' ';
            line += cell;
        }
        rows.push_back(line);
    }
    return rows;
}
