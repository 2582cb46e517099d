// BoosterPanel: the strip under the board with the five in-game boosters and the pause
// button. Each booster has its lock, its picture, a count label (tag 100 + i) and a price tag
// (tag 200 + i); a locked booster shows only its lock. The panel draws and finds; what a
// touch on a booster does is the play screen's (GameLayerBoosters.cpp).
#pragma once

#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "shell/PlayerState.h"

namespace platform {
class Label;
}

class BoosterPanel : public platform::Sprite {
public:
    static constexpr int kCountTag = 100;  // + i: the count label of booster i
    static constexpr int kPriceTag = 200;  // + i: the price tag of booster i

    // The panel with every booster shown as its unlock flag says; `onPause` is the pause
    // button's handler.
    static BoosterPanel* create(const platform::MenuCallback& onPause);

    platform::Sprite* lock(int i) const { return m_locks[i]; }
    platform::Sprite* picture(int i) const { return m_pictures[i]; }
    platform::Label* countLabel(int i) const { return m_counts[i]; }
    platform::Sprite* priceTag(int i) const { return m_prices[i]; }
    platform::MenuItemImage* pauseButton() const { return m_pause; }

    // Shows booster i as unlocked (picture, count and price) or locked (the lock alone).
    void showUnlocked(int i, bool unlocked);
    // The booster whose picture holds the screen point (first of 0 to 4), or -1.
    int boosterAt(platform::Vec2 world) const;
    // Where booster i's picture sits, in the panel's space.
    platform::Vec2 slotPoint(int i) const;
    // Booster i's slot on the screen (its picture's box, locked or not).
    platform::Rect slotScreenBox(int i) const;
    // The centre of booster i's picture on the screen.
    platform::Vec2 pictureCentre(int i) const;

private:
    bool build(const platform::MenuCallback& onPause);

    platform::Sprite* m_locks[kInGameBoosterCount] = {};
    platform::Sprite* m_pictures[kInGameBoosterCount] = {};
    platform::Label* m_counts[kInGameBoosterCount] = {};
    platform::Sprite* m_prices[kInGameBoosterCount] = {};
    platform::MenuItemImage* m_pause = nullptr;
};
