// LevelLayer: the level map, the game's hub. A scroll view 30 pages tall holds the map's
// pictures, the 200 level buttons from the map file (stars on unlocked levels, locked ones
// greyed out), drifting clouds and the balloon over the current level. Fixed bars above it
// (LevelLayerBars.cpp) show lives and coins and open the reward dialogs.
//
// The map is rebuilt every time it is shown. After a won level the screen that returns here
// calls one follow-up on the new map (completelevel, nextplay, replay) right after scene(),
// before it is shown: they unlock the next level with the balloon's move and may reopen an
// intro dialog. While a dialog is open the map is busy and ignores its level buttons.
//
// Index: [SECTION] Building, Entering and leaving, Choosing a level, Follow-ups, Bars.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Menu.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "shell/CloudDrift.h"

namespace platform {
class Armature;
class Label;
}  // namespace platform

// The dialogs the map's bars open that live elsewhere; each is installed by its dialog's
// code. A dialog with no opener installed opens nothing and logs one line.
enum class MapDialog { BuyLives, Shop, Spin, SignIn, Today, Star, Daily, Backpack };

class LevelLayer : public platform::Layer, public platform::ScrollViewDelegate {
public:
    static constexpr float kContentPages = 30.3f;  // content height in screens
    static constexpr float kLowestOffsetPages = 29.2f;
    static constexpr int kPageCount = 30;
    static constexpr int kAutoIntroBelowLevel = 6;  // a new player is taken straight to the level
    static constexpr int kTopBarZOrder = 100000;
    static constexpr int kReturnOverlayZOrder = 100009;

    using DialogOpener = std::function<platform::Node*(int mode)>;  // none when set-up failed

    static LevelLayer* g_levellayer;  // the live map, or none

    static platform::Scene* scene();
    static LevelLayer* create();
    ~LevelLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // [SECTION] Choosing a level
    void OnLoadLevel(platform::Ref* sender);  // a level button (or a follow-up with one)

    // [SECTION] Follow-ups after a won level
    void completelevel();
    void nextplay();
    void replay(int n);

    // [SECTION] Bars (LevelLayerBars.cpp)
    // false: the buy-lives and add-coins buttons stop and the map is busy; true undoes it.
    void setEableTop(bool enable);
    void startUpdate();  // runs the coin label to g_nCoin over about a second
    void updateLife(float dt);
    void onBuyLife(platform::Ref* sender);
    void onAddCoin(platform::Ref* sender);
    void onShop(platform::Ref* sender);
    void onSlot(platform::Ref* sender);
    void onSign(platform::Ref* sender);
    void onToday(platform::Ref* sender);
    void onStar(platform::Ref* sender);
    void onDaily(platform::Ref* sender);
    void onBack(platform::Ref* sender);
    void showBackpackUI(platform::Ref* sender);
    void closeBackpackUI(platform::Ref* sender);
    void addBackpack(platform::Ref* sender);
    // Opens one of the dialogs above on the map at 99999; false when none opened.
    bool openDialog(MapDialog which, int mode);
    static void setDialogOpener(MapDialog which, DialogOpener opener);
    static bool hasDialogOpener(MapDialog which);
    // A new dialog from its installed opener, or none (logged when no opener is installed).
    static platform::Node* makeDialog(MapDialog which, int mode);

    // [SECTION] For tests, the script driver and the dialogs
    bool isBusy() const { return m_bBusy; }
    platform::ScrollView* getScrollView() const { return m_scroll; }
    platform::MenuItemImage* levelButton(int level) const;  // 1..200, or none
    platform::Node* getBalloon() const;
    int balloonLevel() const { return m_nBalloonLevel; }
    platform::Node* getTopBar() const { return m_topBar; }
    std::vector<platform::Node*> barNodes() const;  // the bars' roots, for dumps
    int shownCoins() const { return static_cast<int>(m_fCoin); }

    void scrollViewDidScroll(platform::ScrollView* view) override;

private:
    void buildPages(platform::Node* content);
    void buildClouds(platform::Node* content);
    void cloudTurn(platform::Node* cloud, CloudDrift& drift);
    void buildLevelButtons(platform::Node* content);
    void addStars(int level, float spacing);
    void buildBars();
    void buildTopBar();
    void buildBottomBar();
    void buildSideIcons();
    void unlockNext(int wonLevel);
    void openLevelLater(int level, float delay);

    platform::ScrollView* m_scroll = nullptr;
    platform::Node* m_content = nullptr;
    std::vector<platform::MenuItemImage*> m_buttons;  // index k: level k+1
    std::vector<CloudDrift> m_clouds;                 // the kept actions of each cloud
    platform::Armature* m_balloon = nullptr;
    int m_nBalloonLevel = 1;
    bool m_bBusy = false;
    bool m_bAutoIntro = false;  // the new player's intro was opened on entering
    float m_fCoin = 0;          // coins the top bar shows
    float m_fCoinStep = 0;
    int m_nShownLives = -1;

    platform::Node* m_topBar = nullptr;
    platform::Node* m_bottomBar = nullptr;
    platform::Node* m_sideIcons = nullptr;
    platform::Label* m_lifeLabel = nullptr;
    platform::Label* m_timeLabel = nullptr;
    platform::Label* m_coinLabel = nullptr;
    platform::Node* m_unlimitedIcon = nullptr;
    platform::MenuItemImage* m_buyLife = nullptr;
    platform::MenuItemImage* m_addCoin = nullptr;
    platform::MenuItemImage* m_backpackButton = nullptr;
    platform::Node* m_backpackPanel = nullptr;
};
