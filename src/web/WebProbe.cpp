/*
 * Answers the page's questions about the running game as JSON text, reading live game objects and
 * globals at the moment of each call. The state call builds one object piece by piece and adds a
 * play section when the play screen is shown. The two position calls turn a centre from local to
 * world coordinates. Built answers share one string, so a returned pointer holds only until the
 * next built answer replaces it.
 */
#include "web/WebProbe.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <functional>
#include <string>

#include "board/GameBoard.h"
#include "platform/Director.h"
#include "platform/JsonText.h"
#include "platform/Scene.h"
#include "play/GameLayer.h"
#include "play/HelpLayer.h"
#include "rewards/DialogFrame.h"
#include "shell/PlayerState.h"
#include "shell/ShownScreen.h"

using namespace platform;

namespace {

std::string g_answer;  // the last answer; the page copies it at once

const char* boolText(bool b) {
    return b ? "true" : "false";
}

std::string playJson(GameLayer* play) {
    char text[256];
    GameBoard* board = play->m_pGameBoard;
    // The object is left open here: the tutorial and hint parts are optional, and the return adds
    // the closing brace.
    std::snprintf(text, sizeof text, "{\"level\":%d,\"moves\":%d,\"won\":%s,\"failed\":%s,\"touchable\":%s",
                  g_nLevelIndex, play->m_nMoves, boolText(play->m_bWin),
                  boolText(play->openFailureKind() >= 0), boolText(board && board->canTakeTouch()));
    std::string out = text;
    if (HelpLayer* help = play->m_pHelpLayer; help && help->isActive()) {
        out += ",\"tutorial\":{\"step\":" + std::to_string(help->currentStep()) +
               ",\"hand\":" + jsonQuoted(help->getStrItemsWithHand()) +
               ",\"waiting\":" + boolText(help->m_bWaiting) + "}";
    }
    int cell = -1, dir = 0;
    // The hint is looked up only while the board takes touches, and is left out when no tip is
    // found.
    if (board && board->canTakeTouch() && board->findBestTip(&cell, &dir) == 1 && cell >= 0) {
        // A cell index counts along rows, so index kCols + 2 is column 2 of row 1.
        std::snprintf(text, sizeof text, ",\"hint\":{\"col\":%d,\"row\":%d,\"dir\":%d}",
                      cell % GameBoard::kCols, cell / GameBoard::kCols, dir);
        out += text;
    }
    return out + "}";
}

}  // namespace

extern "C" {

// {"scene", "frames" (game frames played), "changing" (a scene change runs), "dialogs":
// [layout files], "player": {...}, "play": {...} on the play screen}.
EMSCRIPTEN_KEEPALIVE const char* sugary_probe_state() {
    std::string out = std::string("{\"scene\":") + jsonQuoted(shownScreenName());
    out += ",\"frames\":" + std::to_string(Director::getInstance()->getTotalFrames());
    out += ",\"changing\":";
    out += boolText(dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene()) != nullptr);
    out += ",\"dialogs\":[";
    bool first = true;
    for (DialogFrame* d : DialogFrame::openDialogs(shownScene())) {
        // Skipped dialogs leave first untouched, so the list never begins with a comma.
        if (!d->isVisibleOnScreen()) continue;
        out += (first ? "" : ",") + jsonQuoted(d->layoutFile());
        first = false;
    }
    char text[160];
    // Starts by closing the dialogs array. The fixed text is 52 characters and six ints take at
    // most 11 each, so 118 fit in 160.
    std::snprintf(text, sizeof text,
                  "],\"player\":{\"coins\":%d,\"lives\":%d,\"level\":%d,\"stars\":[%d,%d,%d]}", g_nCoin,
                  g_nLife, g_nAvailableLevelIndex, g_nLevelStars[0], g_nLevelStars[1], g_nLevelStars[2]);
    out += text;
    GameLayer* play = GameLayer::getInstance();
    if (play && std::string(shownScreenName()) == "play") out += ",\"play\":" + playJson(play);
    g_answer = out + "}";
    return g_answer.c_str();
}

// The centre of the topmost visible node named `name`, in design units (origin lower left),
// or null.
EMSCRIPTEN_KEEPALIVE const char* sugary_probe_node(const char* name) {
    Node* topmost = nullptr;
    const std::string wanted = name ? name : "";
    std::function<void(Node*)> walk = [&](Node* node) {
        // A hidden node ends the walk for its whole branch, even if its children are visible
        // themselves.
        if (!node->isVisible()) return;
        // Later matches replace earlier ones, so among nodes sharing a name the last one visited
        // wins.
        if (node->getName() == wanted) topmost = node;
        for (Node* child : node->sortedChildren()) walk(child);
    };
    if (Scene* s = shownScene()) walk(s);
    if (!topmost) return "null";
    Size size = topmost->getContentSize();
    // The centre is taken in the node's own space, so an 80 by 40 node gives (40, 20) before
    // conversion.
    Vec2 centre = topmost->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    char text[96];
    std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f}", centre.x, centre.y);
    g_answer = text;
    return g_answer.c_str();
}

// The centre of board cell (col, row) in design units, or null without a board.
EMSCRIPTEN_KEEPALIVE const char* sugary_probe_cell(int col, int row) {
    GameBoard* board = GameBoard::g_this;
    if (!board || col < 0 || row < 0 || col >= GameBoard::kCols || row >= GameBoard::kCols) return "null";
    Vec2 p = board->convertToWorldSpace(GameBoard::cellCentre(col + row * GameBoard::kCols));
    char text[96];
    std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f}", p.x, p.y);
    g_answer = text;
    return g_answer.c_str();
}
}
