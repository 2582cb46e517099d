/*
 * Writes a level in play as JSON text, built up by appending to one string. playScreenState()
 * sorts the screen into one of four states, playScreenMembers() turns that state and the screen's
 * counters into members that begin with a comma, and playFieldsJson() writes the board's fields
 * and puts such members before its closing brace. The code only reads the board and screen through
 * their members and getters.
 */
#include "play/PlayFields.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "board/BoardGlobals.h"
#include "board/BoardSession.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "platform/JsonText.h"
#include "play/BoosterFields.h"
#include "play/GameLayer.h"
#include "play/PlayState.h"
#include "shell/PlayerState.h"

namespace {

void append(std::string& out, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the full length even when the text was cut, so the count is limited to the
    // 255 characters the buffer can hold. Text of unknown length, such as the grid rows, is added
    // to the string directly instead.
    if (n > 0) out.append(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}

// A time bomb's counter as it shows; 0 for every other element.
int timeBombCount(const CandyBlock* c) {
    if (!c || !isTimeBomb(c->getIndex())) return 0;
    return std::max(0, c->getTimeCount());
}

}  // namespace

std::string playScreenMembers(GameLayer* screen, PlayScreenState state) {
    std::string out = ",\"moves_left\":" + std::to_string(screen->m_nMoves) + ",\"targets\":[";
    for (int k = 0; k < screen->m_nTargetCount; ++k) {
        if (k) out += ",";
        out += "{\"kind\":" + std::to_string(screen->m_nTargetKind[k]) +
               ",\"got\":" + std::to_string(screen->m_nTargetGot[k]) +
               ",\"need\":" + std::to_string(screen->m_nTargetNeed[k]) + "}";
    }
    // A screen that is busy between swaps is still being played.
    const char* stateName = state == PlayScreenState::Won      ? "won"
                            : state == PlayScreenState::Failed ? "failed"
                                                               : "playing";
    // Indexed by failure kind, so the order must follow the FAIL_ values up to FAIL_STUCK. The
    // quotes are part of the entries because the alternative, null, is written without them.
    static const char* const kKinds[] = {"\"moves\"", "\"monster\"", "\"bomb\"", "\"stuck\""};
    // Any state but Failed gives -1, which comes out as null.
    int kind = state == PlayScreenState::Failed ? screen->openFailureKind() : -1;
    out += "],\"stars\":" + std::to_string(screen->m_nStars) + ",\"state\":\"" + stateName + "\"";
    out += std::string(",\"fail_kind\":") + (kind >= 0 && kind <= FAIL_STUCK ? kKinds[kind] : "null");
    out += ",\"coins\":" + std::to_string(g_nCoin) +
           ",\"reshuffles\":" + std::to_string(screen->reshuffleCount());
    return out + boosterMembers(screen);
}

std::string playFieldsJson(int levelNumber, long seed, const std::vector<PlayedSwap>& swaps, GameBoard* board,
                           const std::string& members) {
    std::string out;
    append(out, "{\"level_number\":%d,\"seed\":%ld,\"score\":%d,\"moves_made\":%d,\"swaps\":[", levelNumber,
           seed, g_nScore, board->movesMade);
    for (size_t i = 0; i < swaps.size(); ++i) {
        const PlayedSwap& s = swaps[i];
        append(out, "%s{\"col\":%d,\"row\":%d,\"dir\":%d,\"accepted\":%s}", i ? "," : "", s.col, s.row, s.dir,
               s.accepted ? "true" : "false");
    }
    out += "],\"cells\":[";
    // Cells are numbered row by row, 11 to a row: position 37 is column 4, row 3. An absent piece,
    // mask or cover is written as 0, so each cell has the same members.
    for (int pos = 0; pos < GameBoard::kCells; ++pos) {
        CandyBlock* c = board->getCandy(pos);
        CandyBlock* mask = board->getMask(pos);
        CandyBlock* cover = board->getCover(pos);
        append(out,
               "%s{\"pos\":%d,\"col\":%d,\"row\":%d,\"hole\":%s,\"id\":%d,\"special\":%d,\"mask\":%d,"
               "\"cover\":%d,"
               "\"count\":%d}",
               pos ? "," : "", pos, pos % 11, pos / 11, board->isHole(pos) ? "true" : "false",
               c ? c->getIndex() : 0, c ? c->getSpecial() : 0, mask ? mask->getIndex() : 0,
               cover ? cover->getIndex() : 0, timeBombCount(c));
    }
    out += "],\"grid\":[";
    std::vector<std::string> rows = BoardSession::gridRows(board);
    for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + platform::jsonQuoted(rows[i]);
    append(out, "],\"monsters_escaped\":%d,\"bombs_exploded\":%d", board->monstersEscapedCount,
           board->bombsExplodedCount);
    return out + members + "}";
}

// The checks run in order of precedence: a shown win hides an open failure, and both come before
// readiness. Playing needs every condition to hold at once, and the board pointer is tested first
// because the later calls use it. A null screen counts as Busy.
PlayScreenState playScreenState(GameLayer* s) {
    if (!s) return PlayScreenState::Busy;
    if (s->m_bWinShown) return PlayScreenState::Won;
    if (s->openFailureKind() >= 0) return PlayScreenState::Failed;
    GameBoard* board = s->m_pGameBoard;
    bool ready = board && !g_GamePause && !g_GameOver && !s->m_bFailPending && !s->m_bWin &&
                 !s->isBottleVisible() && s->m_flyingItems.empty() && !s->isBoosterActionRunning() &&
                 !s->boosterShop() && board->isSettled() && board->canTakeTouch();
    return ready ? PlayScreenState::Playing : PlayScreenState::Busy;
}
