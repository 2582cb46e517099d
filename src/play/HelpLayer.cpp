/*
 * Runs the step-by-step help drawn over the board: it darkens the screen, opens holes over the
 * cells that matter, and shows a text panel, a moving hand, an arrow and a next button. The nodes
 * are mostly built once in init, and configure_layers then rearranges them for each step found in
 * the help table. The next button leads through showNext to the following step, and a step with no
 * entry hides the layer and ends the help. The dark tiles take the board's position and scale when
 * they are built, so the board must be in place before that.
 */
#include "play/HelpLayer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/GameBoard.h"
#include "board/LevelsData.h"
#include "platform/Action.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "shell/DataFiles.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr int kCells = 11;
constexpr float kCell = 87;
constexpr uint8_t kShade = 150;
constexpr float kDesignWidth = 512;
constexpr float kTextWidth = 300, kTextHeight = 100;
constexpr float kSmallestText = 0.5f;  // of the font's size, for the longest step texts

struct CellPair {
    int col = 0, row = 0;
};

// "a,b" pieces of a "|"-separated list; pieces that are not two numbers are skipped.
std::vector<CellPair> cellPairs(const std::string& text) {
    std::vector<CellPair> out;
    for (const std::string& piece : componentsSeparatedByString(text, "|")) {
        std::vector<std::string> ab = componentsSeparatedByString(piece, ",");
        if (ab.size() < 2) continue;
        CellPair p{std::atoi(ab[0].c_str()), std::atoi(ab[1].c_str())};
        // Callers use these pairs as indexes into the mask grid without another check, so cells
        // off the 11 by 11 board must be dropped here.
        if (p.col >= 0 && p.col < kCells && p.row >= 0 && p.row < kCells) out.push_back(p);
    }
    return out;
}

// Words joined into lines of at most `width` characters (a longer word keeps a line of its own).
std::vector<std::string> wrapWords(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : componentsSeparatedByString(text, " ")) {
        // Double spaces yield empty words; skipping them keeps stray gaps out of the lines.
        if (word.empty()) continue;
        // The extra 1 is the joining space. At width 10, "swap two" fills 8, and adding "candies"
        // would make 16, so that word starts a new line. The empty-line test keeps an overlong
        // word from pushing out a blank line first.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Null means that the level has no such step, which configure_layers takes as the end of the help.
// The result points into the table itself, so it holds only while the table is unchanged.
const HELP_ITEM* findStep(int level, int step) {
    for (const HELP_ITEM& item : m_helpItems)
        if (item.level == level && item.HelpIndex == step) return &item;
    return nullptr;
}

}  // namespace

HelpLayer* HelpLayer::create(GameBoard* board) {
    return createNode<HelpLayer>(board);
}

bool HelpLayer::init() {
    Layer::init();
    const float w = cellWidth(), h = cellHeight();
    for (int c = 0; c < kCells; ++c) {
        for (int r = 0; r < kCells; ++r) {
            m_masks[c][r] = LayerColor::create({0, 0, 0, kShade}, w, h);
            // One tile for each cell, so that a step can reveal single cells by hiding their
            // tiles.
            m_masks[c][r]->setPosition(cellCorner(c, r));
            addChild(m_masks[c][r]);
        }
    }
    const Vec2 origin = cellCorner(0, 0);
    const float side = kCell * kCells;  // 957 board units
    const float sx = w / kCell, sy = h / kCell;
    m_above = LayerColor::create({0, 0, 0, kShade}, side * sx, side * sy);
    m_above->setPosition(origin.x, origin.y + side * sy);
    m_below = LayerColor::create({0, 0, 0, kShade}, side * sx, side * sy);
    m_below->setPosition(origin.x, origin.y - side * sy);
    // The left panel starts one board height below the board and is three high, so it also covers
    // the corners beside the upper and lower panels.
    m_left = LayerColor::create({0, 0, 0, kShade}, side * sx, 3 * side * sy);
    m_left->setPosition(origin.x - side * sx, origin.y - side * sy);
    for (LayerColor* dark : {m_above, m_below, m_left}) addChild(dark);

    m_frame = Sprite::createWithSpriteFrameName("game_target.png");
    Size fs = m_frame->getContentSize();
    Sprite* title = Sprite::createWithSpriteFrameName("title_hint.png");
    title->setPosition(fs.width * 0.55f, fs.height * 0.7f);
    m_frame->addChild(title);
    addChild(m_frame);

    m_textBox = Node::create();
    m_textBox->setContentSize({kTextWidth, kTextHeight});
    m_textBox->setAnchorPoint({0.5f, 0.5f});
    addChild(m_textBox, 1);

    m_hand = Sprite::createWithSpriteFrameName("hand.png");
    m_hand->setName("hand");
    addChild(m_hand, 3);
    m_arrow = Sprite::createWithSpriteFrameName("ug_arrow.png");
    m_arrow->setName("arrow");
    // Anchored at its upper left, so the arrow's position names that corner of the picture and
    // rotation turns about it.
    m_arrow->setAnchorPoint({0, 1});
    m_arrow->setScale(0.8f);
    addChild(m_arrow, 3);
    m_next = MenuItemImage::createWithFrames("game_buttom01.png", "game_buttom01.png",
                                             [this](Ref* s) { onNext(s); });
    m_next->setName("onNext");
    Menu* menu = Menu::create(m_next);
    // With the menu at the origin, the button positions in the help table can be used as layer
    // coordinates.
    menu->setPosition(0, 0);
    addChild(menu, 2);
    return true;
}

float HelpLayer::cellWidth() const {
    return kCell * (m_board ? m_board->getScaleX() : 1.f);
}

float HelpLayer::cellHeight() const {
    return kCell * (m_board ? m_board->getScaleY() : 1.f);
}

Vec2 HelpLayer::cellCorner(int col, int row) const {
    Vec2 at = m_board ? m_board->getPosition() : Vec2();
    // Multiplies by the scaled cell size, so the result is the cell's lower left corner on screen;
    // column + 1 gives the lower right one.
    return {at.x + col * cellWidth(), at.y + row * cellHeight()};
}

Node* HelpLayer::cellMask(int col, int row) const {
    return col >= 0 && col < kCells && row >= 0 && row < kCells ? m_masks[col][row] : nullptr;
}

Node* HelpLayer::hand() const {
    return m_hand;
}

Node* HelpLayer::arrow() const {
    return m_arrow;
}

Node* HelpLayer::targetFrame() const {
    return m_frame;
}

Node* HelpLayer::nextButton() const {
    return m_next;
}

bool HelpLayer::isHandVisible() const {
    return m_hand && m_hand->isVisible();
}

void HelpLayer::darkenAll(bool shown) {
    for (auto& column : m_masks)
        for (LayerColor* mask : column) mask->setVisible(shown);
    for (LayerColor* dark : {m_above, m_below, m_left}) dark->setVisible(shown);
}

// Applies one step from scratch. The order matters: all is darkened first, then holes are opened,
// and the picture mask or booster frame at the end overrides the tiles set before.
void HelpLayer::configure_layers(int level, int step, bool boosterMode) {
    if (!m_board) return;
    darkenAll(true);
    const HELP_ITEM* item = findStep(level, step);
    if (!item) {
        m_bActive = false;
        m_bWaiting = false;
        setVisible(false);
        return;
    }
    m_nStep = step;
    m_bActive = true;
    setVisible(true);

    m_frame->setPosition(kDesignWidth / 2, item->LabelSpPos.y);
    // A negative x in the table stands for no button.
    if (item->NextSpPos.x < 0) {
        m_next->setVisible(false);  // only the demonstrated move leaves this step
    } else {
        m_next->setVisible(true);
        m_next->setPosition(item->NextSpPos);
        m_next->setScaleX(item->NextSpScaleX);
        m_next->setScaleY(item->NextSpScaleY);
    }

    m_textBox->setPosition(item->LabelSpPos.x + 60, item->LabelSpPos.y - 45);
    // Step 3 of level 5 starts its text at the top of the box, leaving room for the pictures below
    // it.
    fillTextBox(item->Content, level == 5 && step == 3);
    // Dropped on every change of step, so the pictures neither stay on later steps nor pile up
    // when the same step is shown again.
    if (m_swapPictures) {
        m_swapPictures->removeFromParentAndCleanup(true);
        m_swapPictures = nullptr;
    }
    if (level == 5 && step == 3) {
        // The combinations step lists the six swaps of special pieces under its text.
        m_swapPictures = Node::create();
        for (int i = 0; i < 6; ++i) {
            char frame[32];
            snprintf(frame, sizeof frame, "ug_swap_%d_m.png", i);
            Sprite* picture = Sprite::createWithSpriteFrameName(frame);
            // The six pictures stand 45 apart, from x = 200 to x = 425, inside the panel, so they
            // follow it wherever the step puts it.
            picture->setPosition(200 + 45.f * i, 60);
            picture->setScale(0.65f);
            m_swapPictures->addChild(picture);
        }
        m_frame->addChild(m_swapPictures, 1);
    }

    std::vector<CellPair> shown = cellPairs(item->ShowItems);
    for (CellPair p : shown) m_masks[p.col][p.row]->setVisible(false);
    if (boosterMode && shown.size() > 2) {
        // The middle cell of the list becomes the target: of five cells, the one at index 2.
        // Column 4, row 3 is stored as 4 + 3 * 11 = 37.
        CellPair t = shown[shown.size() / 2];
        m_nTargetCell = t.col + t.row * kCells;
    }

    m_handItems = item->ShowHandItems;
    std::vector<CellPair> hand = cellPairs(m_handItems);
    // The hand's loop never ends by itself, so the previous step's must be stopped or both would
    // move the hand.
    m_hand->stopAllActions();
    // A demonstrated move needs a start and an end cell. m_bWaiting is set exactly when a step has
    // both.
    if (hand.size() < 2) {
        m_hand->setVisible(false);
        m_bWaiting = false;
    } else {
        m_hand->setVisible(true);
        m_bWaiting = true;
        Vec2 from = cellCorner(hand[0].col + 1, hand[0].row);
        Vec2 to = cellCorner(hand[1].col + 1, hand[1].row);
        // Starts invisible so that the hand does not flash at its old place; each round then fades
        // in, slides for 1 s and fades out.
        m_hand->setOpacity(0);
        m_hand->runAction(RepeatForever::create(Sequence::create(
            Place::create(from), FadeIn::create(0.1f), MoveTo::create(1.0f, to), FadeOut::create(0.1f))));
    }

    std::vector<std::string> arrowParts = componentsSeparatedByString(item->ShowArrowItems, ",");
    if (arrowParts.size() < 2) {
        m_arrow->setVisible(false);
    } else {
        m_arrow->setRotation(static_cast<float>(item->ShowArrowRotate));
        m_arrow->setVisible(true);
        // The length of the text tells the two forms apart: "4,10" is a cell, while "120,45" is a
        // screen point because one part has three characters. A point with two short coordinates
        // would be read as a cell.
        if (arrowParts[0].size() < 3 && arrowParts[1].size() < 3) {
            // A cell pair: the arrow points at the cell's lower right corner.
            Vec2 corner = cellCorner(std::atoi(arrowParts[0].c_str()) + 1, std::atoi(arrowParts[1].c_str()));
            m_arrow->setPosition(corner + Vec2(13, 23));
        } else {
            m_arrow->setPosition(static_cast<float>(std::atof(arrowParts[0].c_str())),
                                 static_cast<float>(std::atof(arrowParts[1].c_str())));
        }
    }

    if (item->MaskSpPos.x > 0) {
        if (!m_picMask) {
            m_picMask = Sprite::create("Sugary_glen/pic_bg/default_mask_m.png");
            addChild(m_picMask, -1);
        }
        m_picMask->setVisible(true);
        m_picMask->setAnchorPoint({0.5f, 0.5f});
        m_picMask->setPosition(item->MaskSpPos);
        m_picMask->setScaleX(item->MaskSpScaleX);
        m_picMask->setScaleY(item->MaskSpScaleY);
        // This comes after the cells were revealed because the picture does the shading for the
        // whole step. The return also means that a mask position in the table takes precedence
        // over booster mode.
        darkenAll(false);
        return;
    }
    if (boosterMode) {
        m_arrowPos = m_arrow->getPosition();
        // Opens the area under and left of the board and its bottom row, which the frame spans.
        m_below->setVisible(false);
        m_left->setVisible(false);
        for (int c = 0; c < kCells; ++c) m_masks[c][0]->setVisible(false);
        if (!m_picMask) {
            m_picMask = Sprite::create("Sugary_glen/pic_bg/booster_kuang.png");
            addChild(m_picMask, -1);
        }
        m_picMask->setVisible(true);
        frameBooster();
        return;
    }
    if (m_picMask) m_picMask->setVisible(false);
}

// The frame hangs from just above the bottom board row (revealed with it) down over the new
// booster's slot, centred on that slot and stretched to take it in whole.
void HelpLayer::frameBooster() {
    // The lower edge of the second row plus 4, which puts the frame's top just above the bottom
    // row.
    const float top = cellCorner(0, 0).y + cellHeight() + 4;
    m_picMask->setAnchorPoint({0.5f, 1});
    // The sprite is reused between steps, so an earlier stretch has to be undone before new
    // factors are set.
    m_picMask->setScale(1);
    // Booster numbers start at 3 for slot 0.
    const int slot = m_nBoosterNumber - 3;
    Rect box = m_boosterSlotBox ? m_boosterSlotBox(slot) : Rect();
    // Without a usable box the frame keeps its natural size and its place is worked out from a
    // spacing of 79: slot 1 lies at 256 + 79 = 335.
    if (box.size.width <= 0 || box.size.height <= 0) {
        m_picMask->setPosition(kDesignWidth / 2 + slot * 79.f, top);
        return;
    }
    constexpr float kMargin = 6;
    const Size frame = m_picMask->getContentSize();
    const float wanted = top - (box.getMinY() - kMargin);
    // The frame is only ever stretched, not shrunk. Anchored at its top, it grows downwards: a
    // picture 100 high that must cover 150 gets a factor of 1.5 and ends 6 below the box.
    if (frame.height > 0 && wanted > frame.height) m_picMask->setScaleY(wanted / frame.height);
    if (frame.width > 0 && box.size.width + 2 * kMargin > frame.width)
        m_picMask->setScaleX((box.size.width + 2 * kMargin) / frame.width);
    m_picMask->setPosition(box.getMidX(), top);
}

void HelpLayer::showNext(int levelNumber) {
    // A hidden or finished help ignores the call, so the step number cannot run on past the end.
    if (!m_bActive) return;
    // Booster mode is off for each step reached this way; it applies only where configure_layers
    // is called with it directly.
    configure_layers(levelNumber, m_nStep + 1, false);
}

void HelpLayer::onNext(Ref*) {
    playEffect(kEffectButton);
    showNext(g_nLevelIndex);
}

Node* HelpLayer::pictureMask() const {
    return m_picMask;
}

// The text box's font draws one line; the text is broken at spaces into lines that fit the box's
// width, centred in the box (or from its top). A long text is drawn smaller until its lines also
// fit the box's height, so it never spills out of the box.
void HelpLayer::fillTextBox(const std::string& text, bool top) {
    m_content = text;
    m_textBox->removeAllChildren();
    const char* font = "Sugary_glen/aim_eg.fnt";
    const Size em = estimateTextSize("M", fontSizeForBMFont(font));  // one character, one line
    float scale = 1;
    // Reads the current scale at each call, so the loop below gets more characters to a line as
    // the letters shrink.
    auto wrapped = [&] { return wrapWords(text, static_cast<size_t>(kTextWidth / (em.width * scale))); };
    std::vector<std::string> lines = wrapped();
    // Smaller letters help twice. If a character were 20 by 30, full size would allow 3 lines of
    // 15; at 0.75 it would be 4 lines of 20. Shrinking stops once the scale reaches the floor.
    while (lines.size() * em.height * scale > kTextHeight && scale > kSmallestText) {
        scale -= 0.05f;
        lines = wrapped();
    }
    // Lines of even length read better than a full line over a lone word: the narrowest width
    // that keeps the same number of lines.
    for (size_t width = static_cast<size_t>(kTextWidth / (em.width * scale)); width > 1; --width) {
        // With "aa bb cc dd" at width 8 the lines are "aa bb cc" and "dd"; width 7 gives "aa bb"
        // and "cc dd", still two, so it is kept. Width 4 needs four lines and ends the search.
        std::vector<std::string> even = wrapWords(text, width - 1);
        if (even.size() != lines.size()) break;
        lines = even;
    }
    const float step = em.height * scale;
    // This is the middle of the first line. Three lines with a step of 30 are centred at 80, 50
    // and 20 in the box of 100; from the top the first would be at 85.
    float y = top ? kTextHeight - step / 2 : kTextHeight / 2 + step * (lines.size() - 1) / 2;
    for (const std::string& l : lines) {
        Label* label = Label::createWithBMFont(font, l, TextHAlignment::CENTER);
        label->setColor({139, 43, 0});
        label->setScale(scale);
        label->setPosition(kTextWidth / 2, y);
        m_textBox->addChild(label);
        y -= step;
    }
}
