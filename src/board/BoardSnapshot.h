// BoardSnapshot: the live board at rest taken aside, so that a move can be tried on it and
// the board put back as it was. It keeps the board alone: the element lists and each
// element's state and looks (with the nodes under it), the board's and its two layers' looks
// and lists of children, the board's fields, the score and the play flags, and the state of
// the random generator, so the frames played after it is put back come out as if the tried
// move had never been played.
//
// Nothing else of the scene is kept: the move must be played on a clock of its own
// (BoardClock), which leaves the scene's clock, actions and timers alone, and by a board that
// shows nothing beyond its elements (BoardScreen::showsBoard false).
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "platform/SceneSnapshot.h"

// Every field of the board a move can change (see GameBoard.h); the layout read from the
// level file (cells, belts, channels, entry rows, layers) stays as it is.
// clang-format off
#define SUGARY_BOARD_FIELDS(X)                                                                        \
    X(createdCount) X(vineSeeds) X(chocolateDeleted) X(monsterTurns) X(monsterMax) X(monsterWeights)  \
    X(cakeMax) X(cakeWeights) X(timerDropCount) X(timerMax) X(timerWeights) X(basketMax)               \
    X(basketWeights) X(basketTurns) X(columnStack) X(busy) X(idleTime) X(stillTime) X(movesMade)       \
    X(touchStart) X(swapAnchor) X(selected) X(target) X(matchCount) X(turnActive)                      \
    X(obstacleTurnPending) X(clearedCells) X(outOfMoves) X(monsterEscaped) X(bombExploded)             \
    X(escapedMonsters) X(bombsAtZero) X(m_goingOff) X(loopStage) X(loopRunning) X(bulletsInFlight)    \
    X(tipShown) X(tipCandies) X(cascadeCount) X(comboKind) X(monstersEscapedCount)                     \
    X(bombsExplodedCount) X(noMatchVersion) X(noMatchAnswer) X(noTipVersion) X(noLineVersion)          \
    X(m_fallCount) X(m_lastSeedStamp) X(m_noLineVersion) X(m_noFillVersion) X(m_fillFoundRoute)       \
    X(m_portalPasses)
// clang-format on

class BoardSnapshot {
public:
    explicit BoardSnapshot(GameBoard* board) { take(board); }
    BoardSnapshot() = default;  // holds nothing until take()
    ~BoardSnapshot();           // puts the board back if restore() was not called
    BoardSnapshot(const BoardSnapshot&) = delete;
    BoardSnapshot& operator=(const BoardSnapshot&) = delete;

    // Takes the board aside; a snapshot taken again and again (a bot's tries) keeps its room.
    void take(GameBoard* board);
    void restore();

private:
    void keepElement(CandyBlock* c);

    GameBoard* m_board = nullptr;
    platform::SceneSnapshot m_nodes;  // the elements, the board and its layers
    std::vector<platform::Node*> m_elementNodes, m_layerNodes;
    std::array<platform::Vector<CandyBlock>, 4> m_lists;  // pieces, covers, overlays, the match
    std::vector<std::pair<platform::RefPtr<CandyBlock>, CandyBlock::State>> m_elements;
#define SUGARY_KEEP_FIELD(f) decltype(GameBoard::f) f;
    SUGARY_BOARD_FIELDS(SUGARY_KEEP_FIELD)
#undef SUGARY_KEEP_FIELD
    unsigned long m_version = 0;
    int m_markerCount = 0;
    int m_score = 0;
    bool m_gameOver = false, m_gamePause = false, m_noMoves = false;
    unsigned short m_random[3] = {0, 0, 0};
    bool m_restored = true;
};
