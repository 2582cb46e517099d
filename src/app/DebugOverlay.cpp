/*
 * Draws a small text panel near the top left corner that shows the live state of the current
 * board. The backdrop and labels are built once in init, and update then only rewrites the label
 * strings. The board is looked up through GameBoard::g_this on each visible update, so no pointer
 * to it is kept here.
 */
#include "app/DebugOverlay.h"

#include <cstdio>

#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "platform/Director.h"

using namespace platform;

DebugOverlay* DebugOverlay::create() {
    return createNode<DebugOverlay>();
}

bool DebugOverlay::init() {
    constexpr float kLineHeight = 22, kWidth = 250;
    Size win = Director::getInstance()->getWinSize();
    setContentSize({kWidth, kLineHeight * kLines + 8});
    setPosition(6, win.height - getContentSize().height - 6);
    addChild(LayerColor::create({0, 0, 0, 170}, kWidth, getContentSize().height), -1);
    for (int i = 0; i < kLines; ++i) {
        Label* line = Label::createWithSystemFont("", "DejaVu Sans", 16);
        line->setAnchorPoint({0, 0.5f});
        // Rows run downwards from the top, each centred in its own band: with six lines the panel
        // is 140 high, so the first sits at y 125 and the last at 15.
        line->setPosition(8, getContentSize().height - 4 - kLineHeight * (i + 0.5f));
        addChild(line);
        m_lines[size_t(i)] = line;
    }
    setVisible(false);
    scheduleUpdate();
    return true;
}

void DebugOverlay::update(float) {
    if (!isVisible()) return;
    GameBoard* b = GameBoard::g_this;
    char text[kLines][64];
    if (!b) {
        std::snprintf(text[0], sizeof text[0], "no board");
        // The loop at the end reads every row, so the unused ones must be made empty strings.
        for (int i = 1; i < kLines; ++i) text[i][0] = '\0';
    } else {
        std::snprintf(text[0], sizeof text[0], "busy %d   turnActive %d", b->busy ? 1 : 0, b->turnActive);
        std::snprintf(text[1], sizeof text[1], "cascadeCount %d   matches %d", b->cascadeCount,
                      b->matchCount);
        std::snprintf(text[2], sizeof text[2], "stillTime %.2f s", double(b->stillTime));
        std::snprintf(text[3], sizeof text[3], "idleTime %.2f s   hint %d", double(b->idleTime),
                      b->tipShown ? 1 : 0);
        std::snprintf(text[4], sizeof text[4], "loopRunning %d   combo %d", b->loopRunning ? 1 : 0,
                      b->comboKind);
        std::snprintf(text[5], sizeof text[5], "moves made %d   touchable %d", b->movesMade,
                      b->canTakeTouch() ? 1 : 0);
    }
    for (int i = 0; i < kLines; ++i) m_lines[size_t(i)]->setString(text[i]);
}
