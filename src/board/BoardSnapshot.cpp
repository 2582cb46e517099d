/*
 * Copies a board's state into this object and later writes it back. Taking it copies the listed
 * fields by macro, the play globals and the four lists, then saves each element's state once, then
 * the nodes and the random generator. Restoring puts back nodes and element states first, then
 * lists, fields and globals. The references held in between keep alive the elements that the tried
 * move takes off the board.
 */
#include "board/BoardSnapshot.h"

#include <cstdlib>
#include <cstring>

#include "board/PlayedLevel.h"
#include "platform/ClippingNode.h"

namespace {

// The generator's state, read by setting it and setting it back.
void readRandomState(unsigned short out[3]) {
    unsigned short any[3] = {0, 0, 0};
    // seed48 returns a pointer to its own buffer holding the previous state, so that is copied out
    // before the next call overwrites it.
    std::memcpy(out, seed48(any), sizeof(unsigned short) * 3);
    seed48(out);
}

}  // namespace

void BoardSnapshot::take(GameBoard* board) {
    // A board still taken aside is put back first; otherwise its saved state would be overwritten
    // and lost.
    if (!m_restored) restore();
    m_restored = false;
    m_board = board;
#define SUGARY_COPY_FIELD(f) f = board->f;
    SUGARY_BOARD_FIELDS(SUGARY_COPY_FIELD)
#undef SUGARY_COPY_FIELD
    m_version = g_nBoardVersion;
    m_markerCount = GameBoard::index_cnt;
    m_score = g_nScore;
    m_gameOver = g_GameOver;
    m_gamePause = g_GamePause;
    m_noMoves = no_moves_flag;
    ElementList* lists[4] = {g_pCandys, g_pCovers, g_pMasks, g_pDeletedCandys};
    for (size_t i = 0; i < m_lists.size(); ++i) m_lists[i] = lists[i]->snapshot();
    // The three layers hold each element once; the rest may repeat them.
    m_elements.clear();
    for (size_t i = 0; i < 3; ++i)
        for (CandyBlock* c : m_lists[i])
            m_elements.emplace_back(platform::RefPtr<CandyBlock>(c), c->saveState());
    for (CandyBlock* c : m_lists[3]) keepElement(c);
    // Elements the board holds outside the lists (escaped monsters, a bomb gone off).
    for (CandyBlock* c : escapedMonsters) keepElement(c);
    for (CandyBlock* c : bombsAtZero) keepElement(c);
    for (CandyBlock* c : vineSeeds) keepElement(c);
    keepElement(m_goingOff.get());
    m_elementNodes.clear();
    for (const auto& kept : m_elements) m_elementNodes.push_back(kept.first.get());
    m_layerNodes.assign({board, board->pieceLayer, board->topLayer});
    m_nodes.take(m_elementNodes, m_layerNodes);
    readRandomState(m_random);
}

BoardSnapshot::~BoardSnapshot() {
    if (!m_restored) restore();
}

void BoardSnapshot::keepElement(CandyBlock* c) {
    if (!c) return;
    for (const auto& kept : m_elements)
        if (kept.first.get() == c) return;
    m_elements.emplace_back(platform::RefPtr<CandyBlock>(c), c->saveState());
}

void BoardSnapshot::restore() {
    if (m_restored) return;
    m_restored = true;
    m_nodes.restore();
    for (const auto& [element, state] : m_elements) element->restoreState(state);
    ElementList* lists[4] = {g_pCandys, g_pCovers, g_pMasks, g_pDeletedCandys};
    // restoreState writes pos directly, without the setPos call that keeps the cell indexes
    // current, so the lists are assigned after it and build their indexes from the restored cells.
    for (size_t i = 0; i < m_lists.size(); ++i) lists[i]->assign(m_lists[i]);
    GameBoard* board = m_board;
#define SUGARY_PUT_FIELD(f) board->f = f;
    SUGARY_BOARD_FIELDS(SUGARY_PUT_FIELD)
#undef SUGARY_PUT_FIELD
    // The answers kept against a board version are put back with it.
    g_nBoardVersion = m_version;
    GameBoard::index_cnt = m_markerCount;
    g_nScore = m_score;
    g_GameOver = m_gameOver;
    g_GamePause = m_gamePause;
    no_moves_flag = m_noMoves;
    seed48(m_random);
    m_elements.clear();
    for (auto& list : m_lists) list.clear();
}
