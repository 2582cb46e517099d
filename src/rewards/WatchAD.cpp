/*
 * Plays one rewarded video for its owner and pays out what the kind of panel promises. showMove()
 * brings the panel in, showAD() starts the video and showadResult() receives the answer, grants
 * the reward and closes. Three flags guard that path: m_bVideoPlaying and m_bAnswering make
 * onClose() refuse, and m_closing lets the closing slide start just once. Kinds 2 and 3 are paid
 * later than the rest, when finishClosing() hands the spin to the shop after the slide.
 */
#include "rewards/WatchAD.h"

#include <string>

#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "rewards/BuyLifeLayer.h"
#include "rewards/RewardRefresh.h"
#include "rewards/ShopLayer.h"
#include "shell/GameApp.h"
#include "shell/LifeClock.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

// Kinds 1 to 5: the title and count label the panel shows.
const char* const img_title[] = {"Image_title_life", "Image_title_booster", "Image_title_coin",
                                 "Image_title_relive", "Image_title_coin_200"};
// Both name tables are indexed by kind - 1 and walked together in init(), so they need one entry
// per kind, in the same order.
const char* const bmf_cnt[] = {"Bfl_life_cnt", "Bfl_bt_cnt", "Bfl_coin_cnt", "Bfl_relive_cnt",
                               "Bfl_coin_200_cnt"};

bool validKind(int kind) {
    return kind >= 1 && kind <= 5;
}

int countShown(int kind) {
    switch (kind) {
        case 1:
            return ad_life_cnt;
        case 2:
            return count_cj_2;
        case 3:
            return count_cj_1;
        case 4:
            return ad_relive_cnt;
        // Kind 5 arrives here, as create() turns away everything outside 1 to 5.
        default:
            return ad_coin_200_cnt;
    }
}

}  // namespace

WatchAD* WatchAD::create(int kind) {
    // An unknown kind gives null, so the caller has to test the result before using it.
    if (!validKind(kind)) return nullptr;
    return createNode<WatchAD>(kind);
}

int WatchAD::zOrderFor(int kind) {
    // Kind 4 reads entry 3 and gets 100003, far above the others; a kind outside 1 to 5 gets 0.
    static const int zOrders[] = {101, 102, 103, 100003, 105};
    return validKind(kind) ? zOrders[kind - 1] : 0;
}

VideoType WatchAD::videoKind() const {
    static const VideoType kinds[] = {VideoType::video_life, VideoType::video_spin, VideoType::video_spin,
                                      VideoType::video_moves, VideoType::video_coin};
    // There is no range check here: the index relies on create() having accepted the kind.
    return kinds[m_nKind - 1];
}

bool WatchAD::init() {
    Layer::init();
    if (!loadLayout("watchAdLayer.csb", "Panel_ad", Options{false, false, false})) return false;
    Node* bg = background();
    m_closeButton = bindButton(bg, "Button_close", [this](Ref* s) { onClose(s); });
    m_adButton = bindButton(bg, "Button_ad", [this](Ref* s) { showAD(s); });
    for (int k = 1; k <= 5; ++k) {
        show(find(bg, img_title[k - 1]), k == m_nKind);
        show(find(bg, bmf_cnt[k - 1]), k == m_nKind);
    }
    setText(find(bg, bmf_cnt[m_nKind - 1]), std::to_string(countShown(m_nKind)));
    finishOpening();
    return true;
}

void WatchAD::showMove() {
    // showAD() turns both buttons off, so they are turned on again each time the panel is brought
    // in.
    enable(m_adButton, true);
    enable(m_closeButton, true);
    if (Node* bg = background()) {
        // The panel is first placed half a screen width beyond the left edge. MoveTo names an
        // absolute goal, so it ends at the centre whatever its position was before.
        bg->setPositionX(-VIRT_WIDTH * 0.5f);
        bg->runAction(Sequence::create(DelayTime::create(0.3f),
                                       MoveTo::create(0.3f, Vec2(VIRT_WIDTH * 0.5f, VIRT_HEIGHT * 0.5f))));
    }
}

void WatchAD::showAD(Ref* sender) {
    // A null sender means that code made the call and not a button, so no click is heard.
    if (sender) playEffect(kEffectButton);
    if (g_App) g_App->setAllMusicAndSound(false);
    if (!SDKUtil::isNETWork()) return;
    enable(m_adButton, false);
    enable(m_closeButton, false);
    // The flag and the touch block are set before playVideo(), because showadResult() clears them:
    // set afterwards, they would stay on if the answer came within the call.
    m_bVideoPlaying = true;
    takeEveryTouch(true);
    SDKUtil::getInstance()->playVideo(this, &WatchAD::showadResult, videoKind());
}

// The panel takes only the touches on itself, so the dialog beneath stays usable around it;
// while its video plays it takes every touch: nothing beneath may act before the answer.
void WatchAD::takeEveryTouch(bool every) {
    if (auto* root = dynamic_cast<ui::Widget*>(panel())) root->setTouchEnabled(every);
}

void WatchAD::showadResult(int result) {
    // This has to be cleared before the end of the method, where onClose() would otherwise refuse
    // to close the panel. A result other than 1 skips the rewards and just closes.
    m_bVideoPlaying = false;
    takeEveryTouch(false);
    bool ownerCloses = false;
    RefPtr<WatchAD> keep(this);  // an owner may drop the panel while it grants the reward
    // While this is set a call to onClose() from the granting code does nothing, so the panel
    // cannot start to close halfway through its reward.
    m_bAnswering = true;
    if (result == 1) {
        switch (m_nKind) {
            case 1: {
                SDKUtil::setAdForLife();
                --ad_life_cnt;
                // One atomic step: the life timer thread may tick between a read and a write.
                int32_t clock = g_nTime.load();
                // A failed exchange loads the current time into clock, so every retry adds the
                // 1800 s to a fresh value. A clock at 100 becomes 1900, or the cap if that is
                // lower.
                while (!g_nTime.compare_exchange_weak(clock,
                                                      std::min(clock + kLifeVideoSeconds, kFullLifeClock))) {
                }
                // After the exchange clock still holds the time before the addition, so the sum is
                // tested once more: reaching the cap means full lives.
                if (clock + kLifeVideoSeconds >= kFullLifeClock) g_nLife = kMaxLives;
                saveProgressNow();
                refreshLifeDisplays();
                ownerCloses = true;
                break;
            }
            case 2:
            case 3:
                // The spin is just noted here; finishClosing() passes it on once the panel has
                // slid out.
                m_bRewarded = true;
                break;
            case 4:
                --ad_relive_cnt;
                saveProgressNow();
                if (GameLayer* level = GameLayer::getInstance()) level->GameContineByAD();
                SDKUtil::setAdForRelive();
                break;
            default:
                // The coins and the used-up offer are both changed before the save, so one save
                // records the two together.
                g_nCoin += kCoinVideoReward;
                --ad_coin_200_cnt;
                saveProgressNow();
                refreshCoinDisplays();
                SDKUtil::setAdForCoin();
                break;
        }
    }
    // Cleared before either way of closing: onClose() would refuse otherwise, and owesReward()
    // would still report a debt to the owner.
    m_bAnswering = false;
    if (ownerCloses) {
        setVisible(false);
        if (auto* owner = dynamic_cast<BuyLifeLayer*>(getParent())) owner->onClose(nullptr);
    } else {
        onClose(nullptr);
    }
    if (g_App) g_App->setAllMusicAndSound(true);
}

void WatchAD::onClose(Ref* sender) {
    if (m_closing || m_bVideoPlaying || m_bAnswering) return;
    if (sender) playEffect(kEffectButton);
    // Set before the 0.3 s slide, so a second press during it returns at the guard above.
    m_closing = true;
    stopAskingForVideo();
    Node* bg = background();
    if (!bg) {
        finishClosing();
        return;
    }
    bg->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(VIRT_WIDTH, 0)),
                                   CallFunc::create([this] { finishClosing(); })));
}

bool WatchAD::owesReward() const {
    return m_bVideoPlaying || m_bAnswering || spinOwed();
}

bool WatchAD::spinOwed() const {
    return m_bRewarded && !m_bSpinHandedOn && (m_nKind == 2 || m_nKind == 3);
}

void WatchAD::finishClosing() {
    if (spinOwed()) {
        // The spin is marked as handed on before the shop is called, so owesReward() is already
        // false if the shop asks during that call, and the spin cannot be given twice. The parent
        // is looked up before closeDlg() closes the panel.
        m_bSpinHandedOn = true;
        if (auto* shop = dynamic_cast<ShopLayer*>(getParent())) shop->showAdFinsh();
    }
    closeDlg();
}
