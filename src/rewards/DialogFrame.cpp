/*
 * Takes a dialog from layout loading to removal. The layout stays off the tree between
 * loadLayout() and finishOpening(), which lets a derived init() fill its nodes first. Afterwards
 * the back key arrives through the virtual onClose() and a ready video through onVideoReady().
 * Closing sets m_closing, stops the video timer, moves the background away and ends in closeDlg(),
 * and leaving the scene runs leaveHost().
 */
#include "rewards/DialogFrame.h"

#include <algorithm>

#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Ease.h"
#include "platform/Log.h"
#include "platform/Menu.h"
#include "platform/UILayout.h"
#include "platform/UIWidgets.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"

using namespace platform;

namespace {
// BuyLifeLayer schedules its own polling under this same name, and stopAskingForVideo() ends that
// timer too. Changing the string here alone would leave it running.
constexpr const char* kVideoTimer = "UpdateAd";
}

bool DialogFrame::loadLayout(const std::string& layoutFile, const std::string& panelName, Options options) {
    m_layoutFile = layoutFile;
    m_options = options;
    std::string error;
    Node* root = CSLoader::createNode(layoutFile, error);
    if (!root) {
        logWarning("dialog %s: cannot open its layout (%s)", layoutFile.c_str(), error.c_str());
        return false;
    }
    // m_root is a plain pointer; this reference keeps the layout alive until finishOpening() makes
    // it a child.
    m_rootHold = root;
    m_root = root;
    // A missing panel does not fail the load: both lookups then give none, so background() can be
    // null even after a true return.
    m_panel = find(root, panelName);
    m_bg = find(m_panel, "Image_bg");
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void DialogFrame::finishOpening() {
    // The child link must exist before the hold is dropped on the next line, or the layout could
    // be freed.
    addChild(m_root);
    m_rootHold = nullptr;
    if (m_options.backKey) {
        auto keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](int code, Event*) {
            // busyWithReward() is tested here as well, so the key respects a pending reward even
            // if an onClose() override leaves that test out.
            if ((code == KEY_BACK || code == KEY_BACKSPACE) && backKeyAllowed() && !busyWithReward())
                onClose(nullptr);
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }
    if (m_options.timeline) {
        if (ActionTimeline* timeline = CSLoader::createTimeline(m_layoutFile)) {
            m_root->runAction(timeline);
            timeline->gotoFrameAndPlay(0, false);
        }
    }
    if (m_options.lockMap && LevelLayer::g_levellayer) LevelLayer::g_levellayer->setEableTop(false);
}

Node* DialogFrame::find(Node* parent, const std::string& name) const {
    Node* node = parent ? parent->getChildByName(name) : nullptr;
    if (!node)
        logWarning("dialog %s: the layout has no node \"%s\"; going on without it", m_layoutFile.c_str(),
                   name.c_str());
    return node;
}

ui::Button* DialogFrame::bindButton(Node* parent, const std::string& name,
                                    std::function<void(Ref*)> handler) {
    // A node with the right name but another type also gives none, and in that case nothing is
    // logged.
    auto* button = find<ui::Button>(parent, name);
    if (button) button->addClickEventListener(std::move(handler));
    return button;
}

bool DialogFrame::busyWithReward() const {
    if (owesReward()) return true;
    // Searches the whole subtree, so a dialog under a plain node or two dialogs deep counts too.
    // Dialogs beside or beneath this one do not.
    std::function<bool(const Node*)> above = [&](const Node* node) {
        for (Node* child : node->getChildren()) {
            if (auto* dialog = dynamic_cast<const DialogFrame*>(child); dialog && dialog->owesReward())
                return true;
            if (above(child)) return true;
        }
        return false;
    };
    return above(this);
}

void DialogFrame::onClose(Ref* sender) {
    // The m_closing test keeps a second press during the motion from starting another one.
    if (m_closing || busyWithReward()) return;
    if (sender) playEffect(kEffectButton);
    if (m_options.lockMap && LevelLayer::g_levellayer) LevelLayer::g_levellayer->setEableTop(true);
    runClosingMotion();
}

void DialogFrame::runClosingMotion() {
    m_closing = true;
    // The dialog lives on for the length of the motion, and a tick in that time would still ask
    // the host for a video.
    stopAskingForVideo();
    Node* moving = m_bg ? m_bg : m_root;
    if (!moving) {
        closeDlg();
        return;
    }
    Vec2 away(VIRT_WIDTH * 0.5f, -VIRT_HEIGHT);
    moving->runAction(Sequence::create(EaseElasticIn(MoveTo::create(0.5f, away), 1.0f),
                                       CallFunc::create([this] { closeDlg(); })));
}

void DialogFrame::closeDlg() {
    m_closing = true;
    retain();  // the parent's hold goes with the removal; the caller may still be inside us
    removeFromParentAndCleanup(true);
    // Balances the retain() above, but the release comes later, after the calling code has
    // returned.
    autorelease();
}

void DialogFrame::onExit() {
    leaveHost();
    Layer::onExit();
}

std::vector<DialogFrame*> DialogFrame::openDialogs(Node* root) {
    std::vector<DialogFrame*> found;
    std::function<void(Node*)> walk = [&](Node* node) {
        // Children in drawing order; the list is reversed at the end so the topmost comes first.
        for (Node* child : node->sortedChildren()) {
            if (auto* dialog = dynamic_cast<DialogFrame*>(child)) found.push_back(dialog);
            walk(child);
        }
    };
    if (root) walk(root);
    // A parent is recorded before its children, so a shop opened over the buy-lives dialog is
    // found second and comes first after the reversal.
    std::reverse(found.begin(), found.end());
    return found;
}

void DialogFrame::show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void DialogFrame::enable(Node* node, bool enabled) {
    // A null node fails both casts, and so does a node of another type; either is left as it is.
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) widget->setEnabled(enabled);
    if (auto* item = dynamic_cast<MenuItemImage*>(node)) item->setEnabled(enabled);
}

void DialogFrame::setText(Node* node, const std::string& text) {
    if (auto* bm = dynamic_cast<ui::TextBMFont*>(node))
        bm->setString(text);  // plain texts too
    else if (auto* label = dynamic_cast<Label*>(node))
        label->setString(text);
}

void DialogFrame::startAskingForVideo(VideoType kind, float interval) {
    m_videoKind = kind;
    schedule(
        [this](float) { SDKUtil::getInstance()->hasVideo(this, &DialogFrame::hasAdReturn, m_videoKind); },
        interval, kVideoTimer);
}

void DialogFrame::stopAskingForVideo() {
    unschedule(kVideoTimer);
}

void DialogFrame::hasAdReturn(int result) {
    if (result != 1) return;  // not ready: the next tick asks again
    // Polling stops before onVideoReady(), so an override may start a new round without having it
    // cancelled here.
    stopAskingForVideo();
    onVideoReady();
}
