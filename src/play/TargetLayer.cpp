/*
 * Opens a level's intro from its level file and turns the player's choices into a started level.
 * Opening reads the level first, because that settles which boosters are unlocked and whether one
 * is being presented, and then draws stars, locks and stock from the result. Booster taps change
 * the shared selection flags but spend no coins. Pressing play sends a heart across the screen;
 * when it lands, onplay takes the life, pays for the boosters and replaces the scene. Closing is
 * refused while a booster is being presented or the level is starting.
 */
#include "play/TargetLayer.h"

#include <cstdio>

#include "board/ElementCatalogue.h"
#include "board/LevelsData.h"
#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Armature.h"
#include "platform/Director.h"
#include "platform/Ease.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "play/PlayState.h"
#include "play/PreLevelBoosters.h"
#include "play/PreLevelPurchase.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/LifeClock.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr int kFirstInGameUnlock = 3;  // the flash booster's unlock also presents pre-level booster 0
constexpr int kCoverTargetKind = 26;   // targets of covers show the small cover icon
constexpr int kHeartZOrder = 100000;

// Fills a pattern holding one integer conversion; text beyond 63 characters is cut off.
std::string format(const char* pattern, int n) {
    char text[64];
    snprintf(text, sizeof text, pattern, n);
    return text;
}

}  // namespace

TargetLayer* TargetLayer::create() {
    return createNode<TargetLayer>();
}

bool TargetLayer::init() {
    Layer::init();
    if (!loadLayout("targetLayer.csb", "Panel_target")) return false;
    Node* bg = background();
    m_close = bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    m_play = bindButton(bg, "Button_play", [this](Ref* s) { onPlayReady(s); });
    for (int p = 0; p < kPreLevelBoosterCount; ++p) {
        m_tools[p] = bindButton(bg, format("Button_tool%d", p + 1), [this, p](Ref* s) { buyTools(s, p); });
        // Each tool button stays disabled until initUIToShow finds its booster unlocked.
        enable(m_tools[p], false);
    }
    setText(find(bg, "Bfl_level"), format("%d", g_nLevelIndex));
    m_bUnlockTutorial = false;
    // Must come before initUIToShow, which reads the unlock flags and the presentation state set
    // here. A level that cannot be read makes the whole dialog fail to open.
    if (!readMapInfo()) return false;
    initUIToShow();
    finishOpening();
    return true;
}

Node* TargetLayer::star(int n, const char* child) const {
    return find(find(background(), format("Image_star%d", n)), child);
}

// Boosters count from 0 in the code but from 1 in the layout: p = 0 with "Image_lock%d" finds
// Image_lock1.
Node* TargetLayer::boosterNode(const char* pattern, int p) const {
    return find(background(), format(pattern, p + 1));
}

bool TargetLayer::readMapInfo() {
    // Runs before the level's own unlock is looked at, so a level replayed after its booster was
    // unlocked gives nothing again. An unlock level of 10 leaves the booster locked while the
    // newest level is 10 and unlocks it at 11.
    for (int p = 0; p < kPreLevelBoosterCount; ++p)
        if (unlock_bf_level[p] < g_nAvailableLevelIndex) isUnlockFinsh[p] = true;

    std::string error;
    LevelInfo* level = LevelsData::sharedUserData()->loadLevel(g_nLevelIndex, &error);
    if (!level) {
        logWarning("level %d: cannot open its intro (%s)", g_nLevelIndex, error.c_str());
        return false;
    }
    m_nUnlockTool = level->boosterUnlock[0];
    m_nUnlockCount = level->boosterUnlock[1];
    if (m_nUnlockTool == kFirstInGameUnlock) {
        if (!isUnlockFinsh[0]) {
            m_bUnlockTutorial = true;
            // From here on the unlock is handled as pre-level booster 0; buyTools relies on this 0
            // to leave the selection flag alone.
            m_nUnlockTool = 0;
            giveFreeExtraFlashes(m_nUnlockCount);
        }
    } else if (m_nUnlockTool >= 0 && m_nUnlockTool < kPreLevelBoosterCount) {
        if (!isUnlockFinsh[m_nUnlockTool]) {
            m_bUnlockTutorial = true;
            // The gift enters the stock before the presentation, so the count shown there includes
            // it and a gift of at least one passes the coin check in buyTools.
            g_nBoosterBFCount[m_nUnlockTool] += m_nUnlockCount;
        }
    }

    Node* bg = background();
    if (!bg) return true;
    const Size size = bg->getContentSize();
    // The target icons stand in a row across the layout's target strip.
    Node* strip = find(bg, "Image_targets");
    const float iconY = strip ? strip->getPositionY() : size.height * 0.62f;
    const int n = level->targetCount;
    for (int k = 0; k < n && k < 5; ++k) {
        const int kind = level->targetKind[k];
        // Target kinds are one below the catalogue's index, hence kind + 1; covers use their own
        // picture instead.
        Sprite* icon = kind == kCoverTargetKind
                           ? Sprite::createWithSpriteFrameName("block_cover_0_s.png")
                           : Sprite::createWithSpriteFrameName(jewelInfo(kind + 1).image);
        // Centres the row with 75 between icons: three targets stand at -75, 0 and +75 from the
        // middle.
        icon->setPosition(size.width * 0.5f - (n - 1) * 75 * 0.5f + k * 75, iconY);
        icon->setScale(0.78f);
        icon->setName(format("target_%d", k));
        bg->addChild(icon);
        if (g_GameMode == GAME_MODE_NORMAL) {
            // The amount is a child of the icon and shrinks with it, so its scale on the
            // background is 0.65 * 0.78, about 0.51.
            Label* need = Label::createWithBMFont("font/score_white.fnt", format("%d", level->targetNeed[k]));
            need->setAnchorPoint({0.5f, 0.5f});
            need->setPosition(icon->getContentSize().width * 0.5f + 1, 15);
            need->setScale(0.65f);
            icon->addChild(need, 1);
        }
    }
    return true;
}

void TargetLayer::showStock(int p) {
    Node* add = boosterNode("Image_add%d", p);
    Node* countBg = find(add, "Image_cnt_bg");
    Node* count = find(countBg, "Bfl_cnt");
    const bool has = g_nBoosterBFCount[p] >= 1;
    show(countBg, has);
    show(count, has);
    if (has) setText(count, format("%d", g_nBoosterBFCount[p]));
}

void TargetLayer::initUIToShow() {
    const int earned =
        g_nLevelIndex >= 1 && g_nLevelIndex <= kLevelCount ? g_nLevelStars[g_nLevelIndex - 1] : 0;
    for (int i = 0; i < 3; ++i) {
        if (i < earned) {
            show(star(i + 1, "Image_line"), true);
            show(star(i + 1, "Image_star_1"), true);
        }
    }
    // A selection kept from an earlier opening that the coins no longer cover is dropped.
    deselectUnaffordablePreLevelBoosters();
    for (int p = 0; p < kPreLevelBoosterCount; ++p) {
        // A locked booster keeps the layout's locked look and its disabled button.
        if (!isUnlockFinsh[p]) continue;
        show(boosterNode("Image_lock%d", p), false);
        show(boosterNode("Image_k%d", p), true);
        show(boosterNode("Image_add%d", p), true);
        show(m_tools[p], true);
        enable(m_tools[p], true);
        showStock(p);
        // A booster still selected from an earlier opening is bought at the start: show it.
        if (preLevelBoosterSelected(p)) {
            show(boosterNode("Image_right%d", p), true);
            show(boosterNode("Image_add%d", p), false);
        }
    }
    if (m_bUnlockTutorial) {
        // While a booster is presented no tool can be tapped, so the player cannot undo the
        // selection that the presentation makes.
        for (auto* tool : m_tools) enable(tool, false);
        const int p = m_nUnlockTool;
        scheduleOnce([this, p](float) { showUnlockAniDelay(boosterNode("Image_lock%d", p), p); }, 0.5f,
                     "unlockPresentation");
    }
}

// Opens the lock, then selects the booster through the same path as a tap. The burst is
// decoration: the unlock goes ahead without it.
void TargetLayer::showUnlockAniDelay(Node* lock, int p) {
    Node* bg = background();
    if (bg && lock) {
        Armature* burst = Armature::create("boomzhadan");
        burst->setPosition(lock->getPosition());
        burst->setScale(0.8f);
        bg->addChild(burst, 20);
        burst->getAnimation()->setSpeedScale(1);
        burst->getAnimation()->playWithIndex(0);
    }
    show(lock, false);
    // Setting the flag ends the gift for good, since readMapInfo gives boosters just while it is
    // unset.
    isUnlockFinsh[p] = true;
    show(boosterNode("Image_k%d", p), true);
    show(boosterNode("Image_add%d", p), true);
    show(m_tools[p], true);
    enable(m_tools[p], false);
    showStock(p);
    enable(m_close, false);
    // buyTools toggles, and the check mark of a locked booster has not been shown yet, so this
    // call selects it.
    buyTools(m_tools[p], p);
    playEffect(kEffectUnlock);
}

void TargetLayer::buyTools(Ref* sender, int p) {
    if (p < 0 || p >= kPreLevelBoosterCount) return;
    if (sender && !m_bUnlockTutorial) playEffect(kEffectButton);
    Node* check = boosterNode("Image_right%d", p);
    Node* add = boosterNode("Image_add%d", p);
    // The check mark, not the flag, tells which way to toggle, because a presented booster 0 can
    // show the mark without its flag being set.
    const bool selecting = !(check && check->isVisible());
    // Coins matter when selecting; taking a selection back always works. When they fall short, the
    // shop opens and both mark and flag stay as they were.
    if (selecting && !preLevelBoosterAffordable(p)) {
        if (Node* shop = LevelLayer::makeDialog(MapDialog::Shop, 0)) addChild(shop, kShopZOrder);
        return;
    }
    // Presenting booster 0 shows its check mark but leaves it unselected: the level gives it.
    const bool writeFlag = p != 0 || m_nUnlockTool != 0;
    show(check, selecting);
    show(add, !selecting);
    if (writeFlag) preLevelBoosterSelected(p) = selecting ? 1 : 0;
}

void TargetLayer::onPlayReady(Ref*) {
    // Ignores further presses during the heart's flight, which would otherwise start the level and
    // take a life twice.
    if (m_bStarting) return;
    // The prices are checked again: a booster the coins no longer cover loses its check
    // mark, and the player sees it before pressing play again.
    if (int dropped = deselectUnaffordablePreLevelBoosters()) {
        for (int p = 0; p < kPreLevelBoosterCount; ++p) {
            // Bit p stands for booster p: a result of 5 clears the marks of boosters 0 and 2.
            if (!(dropped & (1 << p))) continue;
            show(boosterNode("Image_right%d", p), false);
            show(boosterNode("Image_add%d", p), true);
        }
        playEffect(kEffectButton);
        return;
    }
    m_bStarting = true;
    enable(m_play, false);
    if (!m_bUnlockTutorial) playEffect(kEffectButton);
    // The heart goes on the dialog's parent when there is one, so it is drawn over the dialog and
    // not as part of it.
    Node* parent = getParent() ? getParent() : this;
    const Size win = Director::getInstance()->getWinSize();
    Sprite* heart = Sprite::create("target/heart.png");
    heart->setName("heart");
    heart->setAnchorPoint({0.5f, 0.5f});
    heart->setScale(1.1f);
    const Vec2 start(85, win.height - 35);
    const Vec2 end(win.width * 0.587f, win.height * 0.22f);
    heart->setPosition(start);
    parent->addChild(heart, kHeartZOrder);
    // A third of the fall, negative because the heart moves down. On a screen 960 high it drops
    // from 925 to 211.2, so d is about -237.9 and the control points lie at about 687 and 449.
    // Both are shifted 150 to the right, which bends the path that way.
    const float d = (end.y - start.y) / 3;
    BezierConfig path;
    path.controlPoint_1 = Vec2(start.x + 150, start.y + d);
    path.controlPoint_2 = Vec2(end.x + 150, end.y - d);
    path.endPosition = end;
    RefPtr<TargetLayer> self(this);  // the level starts even if the map went meanwhile
    heart->runAction(Sequence::create(BezierTo::create(0.7f, path), DelayTime::create(0.1f),
                                      CallFunc::create([self] { self->onplay(); })));
}

void TargetLayer::onplay() {
    // The play screen is built first: a level that cannot be set up takes nothing from the
    // player, and the intro closes back to the map.
    Scene* play = GameLayer::scene(g_GameMode, g_nLevelIndex);
    if (!play) {
        logWarning("level %d: cannot start (%s)", g_nLevelIndex, GameLayer::lastError().c_str());
        // onClose returns early while either flag is set, so both are cleared before it is called;
        // the null sender keeps it silent.
        m_bStarting = m_bUnlockTutorial = false;
        onClose(nullptr);
        return;
    }
    spendLife();
    bool anySelected = false;
    // Noted before the purchase, which may clear flags, so the map is still told to update when a
    // selected booster is dropped there.
    for (int p = 0; p < kPreLevelBoosterCount; ++p) anySelected = anySelected || preLevelBoosterSelected(p);
    buySelectedPreLevelBoosters();
    if (anySelected && LevelLayer::g_levellayer) LevelLayer::g_levellayer->startUpdate();
    Director::getInstance()->replaceScene(TransitionScene::create(TransitionKind::Fade, 0.5f, play));
    SDKUtil::setLevelBegin(g_nLevelIndex);
}

// The intro leaves by moving its background up off the screen.
void TargetLayer::onClose(Ref* sender) {
    // m_closing stops a second close during the slide, which would otherwise run closeDlg twice.
    if (m_closing || m_bStarting || m_bUnlockTutorial || busyWithReward()) return;
    if (sender) playEffect(kEffectButton);
    if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->setEableTop(true);
    m_closing = true;
    Node* bg = background();
    if (!bg) {
        closeDlg();
        return;
    }
    // The dialog is closed after the half-second slide, not before, so the background is still
    // there to be moved.
    bg->runAction(Sequence::create(EaseElasticIn(MoveBy::create(0.5f, Vec2(0, VIRT_HEIGHT)), 1.0f),
                                   CallFunc::create([this] { closeDlg(); })));
}
