/*
 * Builds the home screen from a layout file and ties its buttons to the game. init looks up each
 * button by name and gives it a handler, then starts the menu music, the greeting effect, the key
 * listener and the looping layout animation. The two switches keep no state here: a tap flips the
 * setting in g_App, and showSwitches reads it back to pick which button of each pair shows. A
 * missing node leaves a null pointer that later code skips, so the screen still opens without it.
 */
#include "shell/HomeLayer.h"

#include "host/SDKUtil.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/UILayout.h"
#include "platform/UIWidgets.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

const char* const kLayout = "HomeLayer.csb";

// A null parent counts as a missing node, so lookups can be nested: without Panel_home the search
// for Image_bg and for every button logs its own line and returns null.
Node* findIn(Node* parent, const char* name) {
    Node* node = parent ? parent->getChildByName(name) : nullptr;
    if (!node)
        logWarning("home screen %s: the layout has no node \"%s\"; going on without it", kLayout, name);
    return node;
}

// Returns null both for a missing node and for one that is not a button; the second case logs
// nothing.
ui::Button* button(Node* parent, const char* name, std::function<void(Ref*)> handler) {
    auto* b = dynamic_cast<ui::Button*>(findIn(parent, name));
    if (b) b->addClickEventListener(std::move(handler));
    return b;
}

// One of a switch's two buttons is shown and enabled, the other hidden and disabled.
void showOne(ui::Button* pair[2], bool on) {
    for (int i = 0; i < 2; ++i) {
        if (!pair[i]) continue;
        // Index 0 is the "on" button. With on false, index 0 gives true == false and is hidden,
        // while index 1 gives false == false and is shown.
        bool shown = (i == 0) == on;
        pair[i]->setVisible(shown);
        pair[i]->setEnabled(shown);
    }
}

}  // namespace

Scene* HomeLayer::createScene() {
    Scene* scene = Scene::create();
    if (HomeLayer* home = HomeLayer::create()) scene->addChild(home);
    return scene;
}

HomeLayer* HomeLayer::create() {
    return createNode<HomeLayer>();
}

bool HomeLayer::init() {
    Layer::init();
    setName("HomeLayer");
    m_root = CSLoader::createNode(kLayout);
    if (m_root) {
        Node* bg = findIn(findIn(m_root, "Panel_home"), "Image_bg");
        m_more = button(bg, "Button_more", [this](Ref* s) { onMore(s); });
        m_play = button(bg, "Button_play", [this](Ref* s) { onPlay(s); });
        m_rate = button(bg, "Button_talk", [this](Ref* s) { onRate(s); });
        m_music[0] = button(bg, "Button_music1", [this](Ref* s) { onMusic(s); });
        m_music[1] = button(bg, "Button_music2", [this](Ref* s) { onMusic(s); });
        m_sound[0] = button(bg, "Button_sound1", [this](Ref* s) { onSound(s); });
        m_sound[1] = button(bg, "Button_sound2", [this](Ref* s) { onSound(s); });
        showSwitches();
        addChild(m_root);
    }
    playMusic(kMusicMenu, true);
    playEffect(kEffectHello);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, Event*) { onKeyReleased(code); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    if (m_root) {
        if (ActionTimeline* timeline = CSLoader::createTimeline(kLayout)) {
            m_root->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    }
    return true;
}

// Without an application object both switches read as on.
void HomeLayer::showSwitches() {
    showOne(m_music, g_App ? g_App->isBGMEnable() : true);
    showOne(m_sound, g_App ? g_App->isEffEnable() : true);
}

// A null sender means a call that came from no button, and it makes no click; the other handlers
// keep the same rule.
void HomeLayer::onPlay(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    Director::getInstance()->replaceScene(
        TransitionScene::create(TransitionKind::Fade, 0.5f, LevelLayer::scene()));
}

void HomeLayer::onRate(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    SDKUtil::goodTalkVect(0);
}

void HomeLayer::onMore(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    SDKUtil::onMoreGamesOut();
}

void HomeLayer::onMusic(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    if (g_App) g_App->setBGMEnable(!g_App->isBGMEnable());
    showSwitches();
}

// The click is asked for before the flip, so switching effects off is still heard and switching
// them on is silent.
void HomeLayer::onSound(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    if (g_App) g_App->setEffEnable(!g_App->isEffEnable());
    showSwitches();
}

// The back key on the home screen leaves the game, after the progress is safe.
void HomeLayer::onKeyReleased(int keyCode) {
    if (keyCode != KEY_BACK && keyCode != KEY_BACKSPACE) return;
    if (g_App) g_App->saveSetting();
    SDKUtil::exitGame();
    // The phone's host ends the application; the desktop game ends its own frame loop.
    Director::getInstance()->end();
}
