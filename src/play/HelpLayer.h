// HelpLayer: the tutorial overlay of the play screen. It darkens the screen except chosen
// board cells, shows a text box, a hand demonstrating a swap, an arrow and a next button.
// Its steps come from the help file (m_helpItems): each belongs to a level and has a step
// number; next, or the demonstrated move reported by the board, advances one step, and a
// level without the next step number ends the tutorial (the overlay hides for good).
//
// In booster mode (a booster unlocks on the level) it also reveals the booster bar, frames
// the new booster and marks the one cell where the booster is to be used.
#pragma once

#include <functional>
#include <string>

#include "platform/Scene.h"

class GameBoard;
namespace platform {
class Label;
class LayerColor;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace platform

class HelpLayer : public platform::Layer {
public:
    static constexpr int kZOrder = 10;  // on the play screen

    // `board` places the cell masks; none leaves every step undrawn.
    static HelpLayer* create(GameBoard* board);
    bool init() override;
    explicit HelpLayer(GameBoard* board) : m_board(board) {}

    void configure_layers(int level, int step, bool boosterMode);
    void showNext(int levelNumber);  // active: the next step of that level, booster mode off
    void onNext(platform::Ref* sender);

    // The current step's demonstrated cells as "|col,row|" pairs.
    const std::string& getStrItemsWithHand() const { return m_handItems; }
    bool isHandVisible() const;
    bool isActive() const { return m_bActive; }
    int currentStep() const { return m_nStep; }
    int targetCell() const { return m_nTargetCell; }  // booster mode: the cell for the booster
    platform::Vec2 arrowPosition() const { return m_arrowPos; }
    platform::Node* cellMask(int col, int row) const;
    platform::Node* hand() const;
    platform::Node* arrow() const;
    platform::Node* nextButton() const;
    platform::Node* textBox() const { return m_textBox; }  // 300 by 100, one label per line
    platform::Node* targetFrame() const;
    const std::string& text() const { return m_content; }
    platform::Node* pictureMask() const;

    int m_nBoosterNumber = 3;  // the booster being unlocked, 3 to 7 (the play screen sets it)
    // Where booster i's slot is on the screen (the play screen's booster panel sets it);
    // none: the slots' design places.
    std::function<platform::Rect(int)> m_boosterSlotBox;
    bool m_bWaiting = false;  // the step waits for the demonstrated move

private:
    platform::Vec2 cellCorner(int col, int row) const;  // lower left of a cell, on the screen
    float cellWidth() const;
    float cellHeight() const;
    void darkenAll(bool shown);
    void fillTextBox(const std::string& text, bool top);
    void frameBooster();

    GameBoard* m_board = nullptr;
    bool m_bActive = true;
    int m_nStep = 0;
    int m_nTargetCell = -1;
    platform::Vec2 m_arrowPos;
    std::string m_handItems;
    platform::LayerColor* m_masks[11][11] = {};
    platform::LayerColor* m_above = nullptr;
    platform::LayerColor* m_below = nullptr;
    platform::LayerColor* m_left = nullptr;
    platform::Sprite* m_frame = nullptr;
    platform::Node* m_textBox = nullptr;
    std::string m_content;
    platform::Sprite* m_hand = nullptr;
    platform::Sprite* m_arrow = nullptr;
    platform::MenuItemImage* m_next = nullptr;
    platform::Sprite* m_picMask = nullptr;
    platform::Node* m_swapPictures = nullptr;
};
