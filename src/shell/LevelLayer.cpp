// The level map: building, entering and leaving, choosing a level and the follow-ups after
// a won level. The bars are in LevelLayerBars.cpp.
#include "shell/LevelLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "board/LevelsData.h"
#include "platform/Action.h"
#include "platform/Armature.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "play/PlayState.h"
#include "play/TargetLayer.h"
#include "shell/GameApp.h"
#include "shell/LevelMapFile.h"
#include "shell/Loading.h"
#include "shell/PlayerState.h"

using namespace platform;

// Set by init, so it already names a new map while the old one may still be on screen.
LevelLayer* LevelLayer::g_levellayer = nullptr;

namespace {

constexpr float kPageHeight = VIRT_HEIGHT;
constexpr float kPageWidth = VIRT_WIDTH;
// These orders apply among the children of the scrolled content: pages at 0, then buttons, stars,
// and clouds with the balloon on top. kDecorationZOrder counts inside a page instead, so a
// decoration at 9 still lies under the buttons at 2.
constexpr int kButtonZOrder = 2;
constexpr int kStarZOrder = 3;
constexpr int kDecorationZOrder = 9;
constexpr int kCloudZOrder = 10;
constexpr int kBalloonZOrder = 10;
// Added to a boss button's tag so that the tag alone tells OnLoadLevel the mode. It has to stay
// above the number of levels, or a normal level's tag would read as a boss.
constexpr int kBossTagOffset = 1000;
const Vec2 kBalloonAbove(2, 125);  // the balloon floats over its level's button

std::string levelText(int n) {
    char text[16];
    snprintf(text, sizeof text, "%d", n);
    return text;
}

// A random height from 0.13 to just under 0.93 of the given page, counted from the bottom of the
// content, which keeps a cloud's centre off the page's edges.
float cloudRowHeight(int page) {
    return static_cast<float>(lrand48() % static_cast<long>(kPageHeight * 0.8f)) + kPageHeight * 0.13f +
           kPageHeight * page;
}

}  // namespace

// [SECTION] Building

Scene* LevelLayer::scene() {
    Scene* scene = Scene::create();
    if (LevelLayer* map = LevelLayer::create()) scene->addChild(map);
    return scene;
}

LevelLayer* LevelLayer::create() {
    return createNode<LevelLayer>();
}

// A map built but never shown (the game ended during the flip to it) is never left either:
// it must not stay the live map after it is gone.
LevelLayer::~LevelLayer() {
    if (g_levellayer == this) g_levellayer = nullptr;
}

// The order matters: the map file is read before any button position is used, the content node
// exists before the build steps fill it, and the buttons exist before a follow-up can look one up.
bool LevelLayer::init() {
    Layer::init();
    setName("LevelLayer");
    readLevelMapFile();
    g_levellayer = this;
    m_fCoin = static_cast<float>(g_nCoin);
    m_fCoinStep = 0;

    m_scroll = ScrollView::create(Size(VIRT_WIDTH, VIRT_HEIGHT));
    m_scroll->setPosition(0, 0);
    m_scroll->setContentSize(Size(kPageWidth, kPageHeight * kContentPages));
    m_scroll->setDirection(ScrollDirection::VERTICAL);
    m_scroll->setBounceable(false);
    m_scroll->setDelegate(this);
    addChild(m_scroll);
    m_content = m_scroll->getContainer();

    // The offset is the negative of the content height at the view's bottom edge. On the first map
    // the highest unlocked level is centred: a button 3 pages up gives -(3 - 0.5), so the view
    // spans 2.5 to 3.5 pages. Otherwise the place saved by onExit comes back; it is stored as a
    // positive number, hence the minus.
    if (init_flag && g_nAvailableLevelIndex >= kAutoIntroBelowLevel)
        m_scroll->setContentOffset(
            Vec2(0, -(levelButtonPosition(g_nAvailableLevelIndex).y - kPageHeight * 0.5f)));
    else
        m_scroll->setContentOffset(Vec2(0, static_cast<float>(-g_nLevelLayerPos)));

    buildPages(m_content);
    buildClouds(m_content);
    buildLevelButtons(m_content);

    m_nBalloonLevel = g_nAvailableLevelIndex;
    m_balloon = Armature::create("qiqiu");
    m_balloon->setPosition(levelButtonPosition(g_nAvailableLevelIndex) + kBalloonAbove);
    m_balloon->setName("balloon");
    m_content->addChild(m_balloon, kBalloonZOrder);
    m_balloon->getAnimation()->playWithIndex(0, -1, 1);

    buildBars();
    m_bBusy = false;
    // Called once by hand because the timer's first call comes a second later, and the bar would
    // show no current lives until then.
    updateLife(0);
    schedule([this](float dt) { updateLife(dt); }, 1.0f, "updateLife");
    playMusic(kMusicMenu, true);
    return true;
}

// Stacks the pages upwards from the bottom of the content. Five pictures repeat, so page 7 uses
// picture 3 (7 % 5 + 1), and the same remainder picks the decorations that belong to that picture.
void LevelLayer::buildPages(Node* content) {
    char name[64];
    for (int i = 0; i < kPageCount; ++i) {
        snprintf(name, sizeof name, "Sugary_glen/map/level_list_map_%d.jpg", i % 5 + 1);
        Sprite* page = Sprite::create(name);
        page->setAnchorPoint({0, 0});
        page->setPosition(0, kPageHeight * i);
        content->addChild(page);
        if (i == 0) {
            Sprite* start = Sprite::create("Sugary_glen/map/level_list_map_7.png");
            start->setAnchorPoint({0, 0});
            page->addChild(start, 1);
        }
        // The closing picture hangs by its top edge from the content's height of 30.3 pages, so it
        // covers the strip above the last full page.
        if (i == kPageCount - 1) {
            Sprite* top = Sprite::create("Sugary_glen/map/level_list_map_6.png");
            top->setAnchorPoint({0, 1});
            top->setPosition(0, kPageHeight * kContentPages);
            content->addChild(top, 1);
        }
        // Turns fractions of a page into a position, so the decorations keep their place on the
        // picture if the page size changes.
        auto at = [](float fx, float fy) { return Vec2(kPageWidth * fx, kPageHeight * fy); };
        switch (i % 5) {
            case 0: {
                Armature* rainbow = Armature::create("taintianquan");
                rainbow->setPosition(at(0.65f, 0.32f));
                page->addChild(rainbow, kDecorationZOrder);
                rainbow->getAnimation()->playWithIndex(static_cast<int>(lrand48() % 2), -1, 1);
                Armature* house = Armature::create("fangzi");
                house->setPosition(at(0.21f, 0.62f));
                page->addChild(house, kDecorationZOrder);
                house->getAnimation()->playWithIndex(0);
                break;
            }
            case 1: {
                Sprite* mill = Sprite::create("Sugary_glen/pic_bg/fengche.png");
                mill->setPosition(at(0.82f, 0.78f));
                page->addChild(mill, kDecorationZOrder);
                // 20 degrees each 0.15 seconds makes a full turn in 2.7 seconds.
                mill->runAction(RepeatForever::create(RotateBy::create(0.15f, 20)));
                Armature* rainbow = Armature::create("taintianquan");
                rainbow->setPosition(at(0.62f, 0.54f));
                page->addChild(rainbow, kDecorationZOrder);
                rainbow->getAnimation()->playWithIndex(static_cast<int>(lrand48() % 2));
                break;
            }
            case 2: {
                Armature* volcano = Armature::create("huoshan");
                volcano->setPosition(at(0.96f, 0.57f));
                page->addChild(volcano, kDecorationZOrder);
                volcano->getAnimation()->playWithIndex(0);
                break;
            }
            case 3: {
                Armature* cake = Armature::create("dangao");
                cake->setPosition(at(0.31f, 0.52f));
                page->addChild(cake, kDecorationZOrder);
                cake->getAnimation()->playWithIndex(0);
                break;
            }
            default: {
                Sprite* castle = Sprite::create("Sugary_glen/pic_bg/chengbao.png");
                castle->setPosition(at(0.795f, 0.637f));
                page->addChild(castle, 10);
                castle->runAction(
                    RepeatForever::create(Sequence::create(FadeOut::create(1.0f), FadeIn::create(0.5f))));
                break;
            }
        }
    }
}

void LevelLayer::buildClouds(Node* content) {
    m_clouds.clear();
    m_clouds.reserve(kPageCount * 2);  // the turns find their cloud's drift by its index
    for (int i = 0; i < kPageCount; ++i) {
        for (int c = 0; c < 2; ++c) {
            Sprite* cloud = Sprite::create("Sugary_glen/pic_bg/yun.png");
            // The tag keeps the cloud's page, so cloudTurn can pick a new height on the same page.
            cloud->setTag(i);
            float x = static_cast<float>(lrand48() % VIRT_WIDTH);
            float y = cloudRowHeight(i);
            float s = static_cast<float>(lrand48() % 5 + 8) / 10.f;
            cloud->setPosition(x, y);
            cloud->setScale(s);
            content->addChild(cloud, kCloudZOrder);
            const size_t k = m_clouds.size();
            // The turn holds the index and not a reference to the element, which does not exist
            // yet at this point. The same function goes to the CloudDrift and to the first
            // crossing below.
            auto turn = [this, k](Node* n) { cloudTurn(n, m_clouds[k]); };
            m_clouds.emplace_back(turn);
            m_clouds[k].wobble(cloud, s);
            float speed = static_cast<float>(lrand48() % 30 + 50);
            // The first crossing starts somewhere on the screen, so its time is the remaining
            // distance over the speed: from x = 80 at speed 50 it takes 500 / 50 = 10 seconds.
            cloud->runAction(
                Sequence::create(MoveTo::create((580 - x) / speed, Vec2(580, y)), CallFuncN::create(turn)));
        }
    }
}

// A cloud that drifted off the right edge comes back from the left at a new height.
void LevelLayer::cloudTurn(Node* cloud, CloudDrift& drift) {
    // Ends the wobble made for the old scale before a new one starts; otherwise two would work on
    // the same cloud.
    cloud->stopAllActions();
    float y = cloudRowHeight(cloud->getTag());
    cloud->setPosition(-80, y);
    float s = static_cast<float>(lrand48() % 5 + 8) / 10.f + static_cast<float>(lrand48() % 2) * 0.3f;
    cloud->setScale(s);
    drift.wobble(cloud, s);
    float speed = static_cast<float>(lrand48() % 30 + 50);
    float wait = lrand48() % 2 ? 1.5f : 0.5f;
    // The path is 740 units, from -80 to 660. With speeds of 50 to 79 that takes about 9.4 to 14.8
    // seconds, after a wait of 0.5 or 1.5.
    drift.drift(cloud, wait, (660 + 80) / speed, Vec2(660, y));
}

void LevelLayer::buildLevelButtons(Node* content) {
    Menu* menu = Menu::create();
    // With the menu at the origin, a button's position in the menu is also its position in the
    // content; addStars depends on this.
    menu->setPosition(0, 0);
    content->addChild(menu, kButtonZOrder);
    m_buttons.clear();
    for (int k = 0; k < kLevelCount; ++k) {
        const int level = k + 1;
        const bool boss = isBossLevel(level);
        const char* normal = boss ? "Sugary_glen/map/level_04.png" : "Sugary_glen/map/level_02.png";
        const char* locked = boss ? "Sugary_glen/map/level_03.png" : "Sugary_glen/map/level_01.png";
        MenuItemImage* button = MenuItemImage::create(normal, normal, locked, [this](Ref* sender) {
            // A drag of the map that ends on a button is no choice of that level.
            if (m_scroll->isTouchMoved()) return;
            OnLoadLevel(sender);
        });
        button->setTag(boss ? k + kBossTagOffset : k);
        button->setName("level_" + std::to_string(level));
        button->setPosition(levelButtonPosition(level));
        menu->addChild(button);
        // Must come before addStars, which finds the button through this list.
        m_buttons.push_back(button);
        // k is one less than the level, so this covers the highest unlocked level too: with 7
        // unlocked, k runs from 0 to 6 and level 8 is the first one disabled.
        if (k < g_nAvailableLevelIndex)
            addStars(level, 32);
        else
            button->setEnabled(false);
        Size size = button->getContentSize();
        Label* number = Label::createWithBMFont("Sugary_glen/map/msg_white.fnt", levelText(level));
        number->setPosition(size.width * 0.5f, size.height * 0.66f);
        number->setScale(level < 100 ? 0.75f : 0.65f);
        button->addChild(number, 1);
    }
}

// Puts three stars in an arc over the button, the middle one 15 higher. A level with 2 stars gets
// the left and middle ones lit. They are children of the content, not of the button, so moving or
// removing a button would leave them behind. A level outside the map is ignored, which also keeps
// the index into g_nLevelStars in range.
void LevelLayer::addStars(int level, float spacing) {
    MenuItemImage* button = levelButton(level);
    if (!button) return;
    Vec2 p = button->getPosition();
    float h = button->getContentSize().height;
    for (int s = 0; s < 3; ++s) {
        bool earned = s < g_nLevelStars[level - 1];
        Sprite* star =
            Sprite::create(earned ? "Sugary_glen/map/level_star_1.png" : "Sugary_glen/map/level_star_2.png");
        star->setPosition(p.x + (s - 1) * spacing, p.y + h * 0.7f - (s == 1 ? 0.f : 15.f));
        m_content->addChild(star, kStarZOrder);
    }
}

MenuItemImage* LevelLayer::levelButton(int level) const {
    if (level < 1 || level > static_cast<int>(m_buttons.size())) return nullptr;
    return m_buttons[level - 1];
}

// The view never shows below the first page's bottom edge nor the top tenth of a page.
void LevelLayer::scrollViewDidScroll(ScrollView* view) {
    Vec2 o = view->getContentOffset();
    // At -29.2 pages the view spans 29.2 to 30.2 of the 30.3 pages.
    const float lowest = -(kPageHeight * kLowestOffsetPages);
    if (o.y > 0) view->getContainer()->setPosition(o.x, 0);
    if (o.y < lowest) view->getContainer()->setPosition(o.x, lowest);
}

// [SECTION] Entering and leaving

void LevelLayer::onEnter() {
    Layer::onEnter();
    m_bBusy = false;
    m_bAutoIntro = false;
    // A new player's first map goes straight to the level's intro after half a second, and
    // m_bAutoIntro then holds back the sign-in and spin dialogs so that they don't compete with
    // it.
    if (init_flag && g_nAvailableLevelIndex < kAutoIntroBelowLevel) {
        openLevelLater(g_nAvailableLevelIndex, 0.5f);
        m_bAutoIntro = true;
    }
    if (!m_bAutoIntro && !m_bBusy && !sign_flag) openDialog(MapDialog::SignIn, 0);
    // The spin opens by itself only on a return to the map, from level 7 on, with count_cj_1 above
    // zero and ad_cnt_cj at 5 or more. The counter restarts at 0 here, before the dialog opens. If
    // sign-in has just made the map busy, the spin waits for a later visit and the counter is
    // kept.
    if (!m_bAutoIntro && !m_bBusy && count_cj_1 > 0 && g_nAvailableLevelIndex > kAutoIntroBelowLevel &&
        ad_cnt_cj > 4 && !init_flag) {
        ad_cnt_cj = 0;
        scheduleOnce([this](float) { openDialog(MapDialog::Spin, 0); }, 0.5f, "autoSpin");
    }
    if (!init_flag && g_nAvailableLevelIndex >= 2) {
        if (Loading* overlay = Loading::create()) addChild(overlay, kReturnOverlayZOrder);
    }
    // Cleared last, because init and the checks above all need to know whether this is the first
    // map.
    init_flag = false;
}

void LevelLayer::onExit() {
    // Stored before saveSetting runs, and with the sign turned, as init expects it.
    g_nLevelLayerPos = static_cast<int>(-m_scroll->getContentOffset().y);
    // A follow-on map may already have taken the pointer in its own init, so this one clears it
    // only while it is still the owner.
    if (g_levellayer == this) g_levellayer = nullptr;
    if (g_App) g_App->saveSetting();
    Layer::onExit();
}

// [SECTION] Choosing a level

void LevelLayer::OnLoadLevel(Ref* sender) {
    // Every way into a level, tapped or scheduled, passes these checks in turn: map not busy, a
    // real button, a life left, a level file present. A refusal leaves g_nLevelIndex and
    // g_GameMode as they were.
    if (m_bBusy) return;
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    if (g_nLife < 1) {
        onBuyLife(nullptr);
        return;
    }
    const int t = button->getTag();
    int level = t + 1;
    GAME_MODE mode = GAME_MODE_NORMAL;
    // If level 20 is a boss its tag is 19 + 1000 = 1019; 1020 is above 1000, so the level is 1019
    // - 999 = 20. A normal level 20 has tag 19 and stays below the limit.
    if (t + 1 > kBossTagOffset) {
        mode = GAME_MODE_BOSS;
        level = t - (kBossTagOffset - 1);
    }
    // A level whose file is not in this build opens nothing.
    std::string file = LevelsData::levelFileName(level);
    if (!FileUtils::getInstance()->isFileExist(file)) {
        logWarning("level %d: no level file %s; nothing to open", level, file.c_str());
        return;
    }
    g_nLevelIndex = level;
    g_GameMode = mode;
    playEffect(kEffectButton);
    if (TargetLayer* intro = TargetLayer::create()) addChild(intro, DialogFrame::kMapZOrder);
}

// The button is looked up when the timer fires and goes through OnLoadLevel, so lives and the busy
// state are judged at that moment. A level with no button opens nothing.
void LevelLayer::openLevelLater(int level, float delay) {
    scheduleOnce(
        [this, level](float) {
            if (MenuItemImage* button = levelButton(level)) OnLoadLevel(button);
        },
        delay, "openLevel");
}

// [SECTION] Follow-ups after a won level

void LevelLayer::unlockNext(int wonLevel) {
    const int next = wonLevel + 1;
    MenuItemImage* button = levelButton(next);
    if (!button) return;  // the last level has no next one
    button->setEnabled(true);
    g_nAvailableLevelIndex = next;
    // Lowering the offset by 100 moves the view up by as much, towards the new level.
    if (g_nAvailableLevelIndex > 3) {
        Vec2 o = m_scroll->getContentOffset();
        m_scroll->setContentOffset(Vec2(o.x, o.y - 100));
    }
    addStars(next, 35);
    m_nBalloonLevel = next;
    // The move is relative and keeps the balloon's height over the button. It ends in the right
    // place only if the balloon starts over wonLevel, where init puts it when that is the highest
    // unlocked level.
    m_balloon->runAction(MoveBy::create(1.0f, levelButtonPosition(next) - levelButtonPosition(wonLevel)));
}

// Moves on without opening an intro. With level 7 won and 7 the highest unlocked, the index
// becomes 8 and level 8 is unlocked; with 12 unlocked only the index changes.
void LevelLayer::completelevel() {
    g_nLevelIndex = g_nLevelIndex + 1;
    if (g_nAvailableLevelIndex < g_nLevelIndex) unlockNext(g_nLevelIndex - 1);
}

void LevelLayer::nextplay() {
    g_nLevelIndex = g_nLevelIndex + 1;
    if (g_nAvailableLevelIndex < g_nLevelIndex) {
        unlockNext(g_nLevelIndex - 1);
        // Waits out the balloon's one-second move and half a second more before the intro covers
        // the map.
        openLevelLater(g_nLevelIndex, 1.0f + 0.5f);
    } else {
        replay(0);
    }
}

// Reopens the current level without advancing g_nLevelIndex. With n of 1 or more on the highest
// unlocked level, the next level is unlocked first and the intro waits for the balloon; otherwise
// it opens after 0.8 seconds.
void LevelLayer::replay(int n) {
    if (n < 1 || g_nAvailableLevelIndex != g_nLevelIndex) {
        openLevelLater(g_nLevelIndex, 0.8f);
        return;
    }
    unlockNext(g_nLevelIndex);
    openLevelLater(g_nLevelIndex, 1.0f + 0.5f);
}

Node* LevelLayer::getBalloon() const {
    return m_balloon;
}
