// TargetLayer: the level intro dialog, opened by a level button on the map. It shows the
// level number, the stars already earned, the level's targets and the three pre-level
// boosters; it lets the player select boosters (an empty one is bought with coins when the
// level starts), presents a booster on the level that unlocks it, and starts the level:
// one life taken, the selected empty boosters bought, and the play screen in its place.
//
// Coins never go below 0: a selection is refused (the coin shop opens instead) when the
// coins do not cover it together with the other boosters already selected with an empty
// stock, since all of them are paid for together when the level starts.
#pragma once

#include "rewards/DialogFrame.h"

namespace platform::ui {
class Button;
}

class TargetLayer : public DialogFrame {
public:
    static constexpr int kShopZOrder = 3;

    static TargetLayer* create();  // none when the level's file cannot be read or the layout fails
    bool init() override;

    bool readMapInfo();
    void initUIToShow();
    void buyTools(platform::Ref* sender, int p);
    void showUnlockAniDelay(platform::Node* lock, int p);
    void onPlayReady(platform::Ref* sender);
    void onplay();
    void onClose(platform::Ref* sender) override;

    bool isUnlockTutorial() const { return m_bUnlockTutorial; }
    int unlockTool() const { return m_nUnlockTool; }

protected:
    bool backKeyAllowed() const override { return !m_bUnlockTutorial && !m_bStarting; }

private:
    platform::Node* star(int n, const char* child) const;  // a child of "Image_star%d"
    platform::Node* boosterNode(const char* pattern, int p) const;
    void showStock(int p);

    int m_nUnlockTool = -1;   // pre-level booster presented on this level, -1 none
    int m_nUnlockCount = -1;  // how many of it the level gives
    bool m_bUnlockTutorial = false;
    bool m_bStarting = false;  // play was pressed: the heart is on its way
    platform::ui::Button* m_close = nullptr;
    platform::ui::Button* m_play = nullptr;
    platform::ui::Button* m_tools[3] = {nullptr, nullptr, nullptr};
};
