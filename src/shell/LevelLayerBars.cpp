// The level map's fixed controls: the top bar (lives, next-life timer, coins and their two
// buttons), the bottom bar, the backpack fold-out and the two side icons. Every button is
// named after its handler so scripts and dumps can reach it. While a dialog is open the map
// is busy and the top bar's two buttons are off; the bar stays drawn above the dialogs.
#include <cstdio>
#include <map>

#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "rewards/DialogFrame.h"
#include "shell/DataFiles.h"
#include "shell/GameApp.h"
#include "shell/HomeLayer.h"
#include "shell/LevelLayer.h"
#include "shell/LifeDisplay.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

const char* const kBarFont = "Sugary_glen/map/map_num.fnt";
// The side icons are drawn one step below the bottom bar, so the bar covers them where the two
// overlap.
constexpr int kSideIconZOrder = 9;
constexpr int kBottomBarZOrder = 10;
constexpr float kBackpackWidth = 151, kBackpackHeight = 242;

// The table lives inside the function and is built at the first call, so an opener registered
// during the static initialisation of another source file still finds it ready.
std::map<MapDialog, LevelLayer::DialogOpener>& openers() {
    static std::map<MapDialog, LevelLayer::DialogOpener> table;
    return table;
}

const char* dialogName(MapDialog which) {
    switch (which) {
        case MapDialog::BuyLives:
            return "buy-lives";
        case MapDialog::Shop:
            return "coin shop";
        case MapDialog::Spin:
            return "lucky wheel";
        case MapDialog::SignIn:
            return "daily sign-in";
        case MapDialog::Today:
            return "daily quests";
        case MapDialog::Star:
            return "star rewards";
        case MapDialog::Daily:
            return "daily gift";
        case MapDialog::Backpack:
            return "backpack";
    }
    return "?";
}

std::string number(int n) {
    // Sixteen bytes hold the longest 32-bit value, "-2147483648", which takes 11 characters and
    // the closing zero.
    char text[16];
    snprintf(text, sizeof text, "%d", n);
    return text;
}

// One picture serves both the normal and the pressed state. The button is returned so that the
// caller can still change its anchor or scale, or keep the pointer.
MenuItemImage* barButton(Menu* menu, const char* picture, const char* name, Vec2 at,
                         std::function<void(Ref*)> handler) {
    MenuItemImage* button = MenuItemImage::create(picture, picture, std::move(handler));
    button->setName(name);
    button->setPosition(at);
    menu->addChild(button);
    return button;
}

// With the menu at (0, 0), button positions count directly from the parent's own origin.
Menu* menuAtOrigin(Node* parent, int z = 0) {
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return menu;
}

}  // namespace

// A second registration for the same dialog replaces the first. Storing an empty function amounts
// to having no opener, because both lookups below test the function as well as the entry.
void LevelLayer::setDialogOpener(MapDialog which, DialogOpener opener) {
    openers()[which] = std::move(opener);
}

bool LevelLayer::hasDialogOpener(MapDialog which) {
    auto it = openers().find(which);
    return it != openers().end() && it->second;
}

// Uses find rather than [], so asking for an unregistered dialog adds no entry to the table. The
// node is not attached here: the caller has to add it to a parent, as openDialog does.
Node* LevelLayer::makeDialog(MapDialog which, int mode) {
    auto it = openers().find(which);
    if (it == openers().end() || !it->second) {
        logWarning("the %s dialog is not part of this build; nothing opens", dialogName(which));
        return nullptr;
    }
    return it->second(mode);
}

bool LevelLayer::openDialog(MapDialog which, int mode) {
    Node* dialog = makeDialog(which, mode);
    // Null means either that no opener is registered or that the opener made nothing; callers get
    // false for both.
    if (!dialog) return false;
    addChild(dialog, DialogFrame::kMapZOrder);
    return true;
}

void LevelLayer::buildBars() {
    buildTopBar();
    buildBottomBar();
    buildSideIcons();
}

// updateLife uses the labels made here without checking them, so this has to run before its first
// step.
void LevelLayer::buildTopBar() {
    Sprite* bar = Sprite::create("Sugary_glen/map/map_buttom6.png");
    // Anchored at the middle of its top edge, the bar hangs from the top of the screen whatever
    // the height of its picture.
    bar->setAnchorPoint({0.5f, 1});
    bar->setPosition(VIRT_WIDTH * 0.5f, VIRT_HEIGHT);
    bar->setName("top_bar");
    addChild(bar, kTopBarZOrder);
    m_topBar = bar;
    // The holder lifts the bar's contents by 40 units, so the heights below are measured from that
    // line.
    Node* holder = Node::create();
    holder->setPosition(0, 40);
    bar->addChild(holder);

    m_lifeLabel = Label::createWithBMFont(kBarFont, number(g_nLife));
    m_lifeLabel->setName("Bfl_life");
    m_lifeLabel->setPosition(72, 0);
    holder->addChild(m_lifeLabel, 1);
    // The icon shares the life count's place at x 72; updateLife decides which of the two is
    // visible.
    m_unlimitedIcon = Sprite::create("Sugary_glen/map/nolimit.png");
    m_unlimitedIcon->setName("Image_nolimit");
    m_unlimitedIcon->setPosition(72, 7);
    m_unlimitedIcon->setVisible(false);
    holder->addChild(m_unlimitedIcon, 1);
    // Only a starting text: "M" from 5 lives up, "30:00" below that. The first updateLife replaces
    // it with the real timer.
    m_timeLabel = Label::createWithBMFont(kBarFont, g_nLife > 4 ? "M" : "30:00", TextHAlignment::CENTER);
    // One box for every text the timer shows, the width of "30:00" and centred: the lone "M" of
    // full lives stands whole in the middle of it instead of spilling past a one-letter box.
    m_timeLabel->setDimensions(estimateTextSize("30:00", fontSizeForBMFont(kBarFont)).width, 0);
    m_timeLabel->setName("Bfl_time");
    m_timeLabel->setAnchorPoint({0.5f, 0.55f});
    m_timeLabel->setPosition(145, 0);
    holder->addChild(m_timeLabel, 1);
    m_coinLabel = Label::createWithBMFont(kBarFont, number(g_nCoin));
    m_coinLabel->setName("Bfl_coin");
    m_coinLabel->setAnchorPoint({0.5f, 0.55f});
    m_coinLabel->setPosition(360, 0);
    holder->addChild(m_coinLabel, 1);

    Menu* menu = menuAtOrigin(holder);
    m_buyLife = barButton(menu, "Sugary_glen/map/map_buttom2.png", "onBuyLife", {215, 5},
                          [this](Ref* s) { onBuyLife(s); });
    m_addCoin = barButton(menu, "Sugary_glen/map/map_buttom2.png", "onAddCoin", {440, 5},
                          [this](Ref* s) { onAddCoin(s); });
}

void LevelLayer::buildBottomBar() {
    Sprite* bar = Sprite::create("Sugary_glen/map/map_buttom11.png");
    // The anchor at 0.4 puts 40% of the bar's height below the layer's lower edge.
    bar->setAnchorPoint({0, 0.4f});
    bar->setPosition(0, 0);
    bar->setName("bottom_bar");
    addChild(bar, kBottomBarZOrder);
    m_bottomBar = bar;
    Menu* menu = menuAtOrigin(bar);
    struct Slot {
        const char* picture;
        float x, scale;
        const char* name;
        // A pointer to a member function lets one loop build all the buttons, although each calls
        // a different handler.
        void (LevelLayer::*handler)(Ref*);
    };
    const Slot slots[] = {
        {"Sugary_glen/map/map_buttom1.png", 65, 0.75f, "onBack", &LevelLayer::onBack},
        {"Sugary_glen/map/map_buttom8.png", 165, 0.75f, "onToday", &LevelLayer::onToday},
        {"Sugary_glen/map/map_buttom5.png", 270, 0.8f, "onSign", &LevelLayer::onSign},
        {"Sugary_glen/map/map_buttom4.png", 365, 0.8f, "onSlot", &LevelLayer::onSlot},
        {"Sugary_glen/map/map_buttom3.png", 460, 0.8f, "onShop", &LevelLayer::onShop},
    };
    for (const Slot& slot : slots) {
        // The handler is copied into the lambda by value, because the slot table is gone by the
        // time a button is pressed.
        auto handler = slot.handler;
        MenuItemImage* b = barButton(menu, slot.picture, slot.name, {slot.x, 100},
                                     [this, handler](Ref* s) { (this->*handler)(s); });
        b->setScale(slot.scale);
    }
}

void LevelLayer::buildSideIcons() {
    m_sideIcons = Node::create();
    m_sideIcons->setName("side_icons");
    addChild(m_sideIcons, kSideIconZOrder);
    Menu* menu = menuAtOrigin(m_sideIcons);

    MenuItemImage* backpack = barButton(menu, "Sugary_glen/map/map_buttom9.png", "showBackpackUI", {512, 500},
                                        [this](Ref* s) { showBackpackUI(s); });
    // Anchored at its right edge, the button stays flush with x 512 when it is scaled down.
    backpack->setAnchorPoint({1, 0.5f});
    backpack->setScale(0.85f);
    m_backpackButton = backpack;

    m_backpackPanel = Node::create();
    m_backpackPanel->setName("backpack_panel");
    m_backpackPanel->setContentSize(Size(kBackpackWidth, kBackpackHeight));
    // This is the open position, (361, 379): the right edge lies at 512 and the middle at height
    // 500, level with the button. showBackpackUI sets its own x before each slide.
    m_backpackPanel->setPosition(512 - kBackpackWidth, 500 - kBackpackHeight * 0.5f);
    m_backpackPanel->setVisible(false);
    m_sideIcons->addChild(m_backpackPanel);
    Sprite* bg = Sprite::create("Sugary_glen/map/map_bp_bg.png");
    // Anchored by its upper right corner, the background lines up with that corner of the panel
    // even if the picture's size differs from the panel's.
    bg->setAnchorPoint({1, 1});
    bg->setPosition(kBackpackWidth, kBackpackHeight);
    m_backpackPanel->addChild(bg);
    Menu* panelMenu = menuAtOrigin(m_backpackPanel, 1);
    MenuItemImage* fold = barButton(panelMenu, "Sugary_glen/map/map_buttom12.png", "closeBackpackUI",
                                    {5, kBackpackHeight * 0.51f}, [this](Ref* s) { closeBackpackUI(s); });
    fold->setAnchorPoint({0, 0.5f});
    barButton(panelMenu, "Sugary_glen/map/map_buttom7.png", "addBackpack",
              {kBackpackWidth - 60, kBackpackHeight * 0.72f}, [this](Ref* s) { addBackpack(s); });

    MenuItemImage* star = barButton(menu, "Sugary_glen/map/map_buttom17.png", "onStar", {512 * 0.11f, 750},
                                    [this](Ref* s) { onStar(s); });
    star->setScale(0.85f);
    // The star reward whose range holds the current level: stars earned there of those needed.
    int earned = 0, needed = 0;
    // The first matching range wins, and the loop stops there. If no range holds the level, the
    // label reads "0/0".
    for (const STARS& reward : stars) {
        if (reward.beginLevel <= g_nAvailableLevelIndex && reward.endLevel >= g_nAvailableLevelIndex) {
            // The range is cut to 1..kLevelCount so that l - 1 stays inside the star table. A
            // reward for levels 1 to 20 adds up entries 0 to 19.
            for (int l = std::max(reward.beginLevel, 1); l <= std::min(reward.endLevel, kLevelCount); ++l)
                earned += g_nLevelStars[l - 1];
            needed = reward.needStar;
            break;
        }
    }
    Label* starCount =
        Label::createWithBMFont("Sugary_glen/map/map_star.fnt", number(earned) + "/" + number(needed));
    starCount->setName("Bfl_star");
    // The size is in the icon's own unscaled units, which suits a child: the count shrinks
    // together with the icon.
    Size icon = star->getContentSize();
    starCount->setPosition(icon.width * 0.5f, icon.height * 0.1f);
    star->addChild(starCount, 3);
    // A plate under the count, a little larger than it, keeps it readable over the road and
    // its level buttons, which pass under the icon.
    Sprite* plate = Sprite::create("Sugary_glen/map/map_star_plate.png");
    plate->setName("star_plate");
    Size count = starCount->getContentSize(), plateSize = plate->getContentSize();
    // A picture without a size would lead to a division by zero. Otherwise a count 48 wide on a
    // plate 30 wide gives a scale of (48 + 12) / 30 = 2.
    if (plateSize.width > 0 && plateSize.height > 0) {
        plate->setScaleX((count.width + 12) / plateSize.width);
        plate->setScaleY((count.height + 2) / plateSize.height);
    }
    plate->setPosition(starCount->getPosition());
    // Layer 2 puts the plate over the icon but under the count, which was added at 3.
    star->addChild(plate, 2);

    if (!isFinsh_DailyGift && !gift_eds.empty()) {  // no gift records: no gift to offer
        MenuItemImage* daily = barButton(menu, "Sugary_glen/map/map_buttom16.png", "onDaily",
                                         {512 * 0.11f, 650}, [this](Ref* s) { onDaily(s); });
        daily->setScale(0.85f);
    }
}

std::vector<Node*> LevelLayer::barNodes() const {
    return {m_topBar, m_bottomBar, m_sideIcons};
}

// Buttons and busy flag change together: false turns both buttons off and marks the map busy, true
// undoes both.
void LevelLayer::setEableTop(bool enable) {
    if (m_buyLife) m_buyLife->setEnabled(enable);
    if (m_addCoin) m_addCoin->setEnabled(enable);
    m_bBusy = !enable;
}

// Counts the shown coins towards g_nCoin in 20 steps of 0.05 s, about one second. From 100 to 300
// the step is 10; the 20th call reaches 300, and the 21st passes it, is set back to 300 and ends
// the schedule.
void LevelLayer::startUpdate() {
    m_fCoinStep = (static_cast<float>(g_nCoin) - m_fCoin) / 20.f;
    schedule(
        [this](float) {
            m_fCoin += m_fCoinStep;
            // Read again at every call, so a running count ends on the current number of coins
            // even if it changed on the way.
            const float target = static_cast<float>(g_nCoin);
            if ((m_fCoinStep > 0 && m_fCoin > target) || (m_fCoinStep < 0 && m_fCoin < target)) {
                m_fCoin = target;
                m_fCoinStep = 0;
                unschedule("coinCount");
            }
            // The cast drops the fraction: with a step of 1.5 from 0 the label shows 1, 3, 4.
            if (m_coinLabel) m_coinLabel->setString(number(static_cast<int>(m_fCoin)));
        },
        0.05f, "coinCount");
}

// computeLifeDisplay also updates g_nLife, so the number remembered for the next step has to be
// read after that call.
void LevelLayer::updateLife(float) {
    LifeDisplay shown = computeLifeDisplay(m_nShownLives);
    m_lifeLabel->setVisible(shown.showCountLabel);
    m_unlimitedIcon->setVisible(shown.showUnlimitedIcon);
    // An empty text means the count is hidden, and the label keeps its old text.
    if (!shown.countText.empty()) m_lifeLabel->setString(shown.countText);
    m_timeLabel->setString(shown.timerText);
    // A negative m_nShownLives means no count has been shown yet, so the first display does not
    // pulse.
    if (shown.pulse && m_nShownLives >= 0) {
        // The pulse lasts 0.6 s, less than the second between two steps, so this reads the resting
        // scale: 1 grows to 1.2 and returns to 1.
        float s = m_lifeLabel->getScale();
        m_lifeLabel->runAction(Sequence::create(ScaleTo::create(0.4f, s + 0.2f), ScaleTo::create(0.2f, s)));
    }
    m_nShownLives = g_nLife;
}

// [SECTION] Bar handlers: a press plays the click first; a call from code does not.

void LevelLayer::onBuyLife(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    // With full lives the press still clicks, but no dialog opens.
    if (g_nLife < kMaxLives) openDialog(MapDialog::BuyLives, 0);
}

void LevelLayer::onAddCoin(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    openDialog(MapDialog::Shop, 0);
}

void LevelLayer::onShop(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    // Opens the same dialog as onAddCoin; only the mode passed to the opener differs.
    openDialog(MapDialog::Shop, 1);
}

void LevelLayer::onSlot(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    openDialog(MapDialog::Spin, 0);
}

void LevelLayer::onSign(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    openDialog(MapDialog::SignIn, 0);
}

void LevelLayer::onToday(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    openDialog(MapDialog::Today, 0);
}

void LevelLayer::onStar(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    openDialog(MapDialog::Star, 0);
}

void LevelLayer::onDaily(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    openDialog(MapDialog::Daily, 0);
}

void LevelLayer::onBack(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    Director::getInstance()->replaceScene(HomeLayer::createScene());
}

void LevelLayer::showBackpackUI(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    m_backpackButton->setVisible(false);
    // Starting again from 512 keeps the relative moves from adding up over several openings; the
    // slide ends at x 362. The hidden button prevents a second opening meanwhile.
    m_backpackPanel->setPositionX(512);
    m_backpackPanel->setVisible(true);
    m_backpackPanel->runAction(MoveBy::create(0.5f, Vec2(-150, 0)));
}

void LevelLayer::closeBackpackUI(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    // The panel is hidden and the button brought back only after the slide, otherwise the movement
    // would not be seen.
    m_backpackPanel->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(150, 0)), CallFunc::create([this] {
                                                    m_backpackPanel->setVisible(false);
                                                    m_backpackButton->setVisible(true);
                                                })));
}

void LevelLayer::addBackpack(Ref* sender) {
    // The sender is passed on, so closeBackpackUI plays the one click for this press.
    closeBackpackUI(sender);
    openDialog(MapDialog::Backpack, 0);
}
