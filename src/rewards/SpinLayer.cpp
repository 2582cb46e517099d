/*
 * Runs one lucky wheel from its offer to its prize. init copies the wheel's spin count and
 * cool-down from the stored globals, and the dialog works on these copies until writeCounters
 * stores them back. In modes 0 and 1 a watched video leads to spinStart; in modes 4 and 5 a short
 * timer calls it. The segment is drawn before the wheel turns, the turn ends in spinResultUI, and
 * spinResult pays the prize and closes. m_bIdle is false from the start of a spin until its prize
 * is paid, which holds off onClose meanwhile.
 */
#include "rewards/SpinLayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Armature.h"
#include "platform/Ease.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/UIWidgets.h"
#include "rewards/RewardRefresh.h"
#include "rewards/ShopLayer.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {
constexpr const char* kCountdown = "updateTime";
constexpr const char* kVideoPoll = "UpdateAd";  // the frame's video timer: stopped with it
constexpr const char* kTicks = "tickSounds";
constexpr _EFFECT_ID kEffectSpinTick = 47;
constexpr _EFFECT_ID kEffectCoinGet = 51;
constexpr int kFlyingCoins = 10;
constexpr int kCoinZOrder = 100000;
const float kTickTimes[] = {0.3f, 0.5f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.5f, 2.7f};

std::string clockText(int seconds) {
    char text[16];
    snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

FiniteTimeAction* lightTurn(float seconds, float degrees) {
    return RotateBy::create(seconds, degrees);
}
}  // namespace

SpinLayer* SpinLayer::create(int mode) {
    // Modes 2 and 3 must be refused here, because init takes the mode modulo 4 as the wheel: 5
    // becomes wheel 1, but 2 would stay 2.
    if (mode != 0 && mode != 1 && mode != 4 && mode != 5) return nullptr;
    return createNode<SpinLayer>(mode);
}

bool SpinLayer::init() {
    Layer::init();
    if (!loadLayout("spinLayer.csb", "Panel_spin", Options{true, false, true})) return false;
    m_nWheel = m_nMode % 4;
    m_nSpinsLeft = m_nWheel == kCoinWheel ? count_cj_1 : count_cj_2;
    m_nCoolDown = m_nWheel == kCoinWheel ? g_nTime_cj_1.load() : g_nTime_cj_2.load();
    m_nResult = 0;
    m_fTick = 0;
    m_bIdle = true;
    m_bSpunFirst = false;
    // Set before the delayed spinStart below, so that the dialog cannot be closed in the 0.3
    // seconds before the spin already paid for begins.
    m_bSpinOwed = m_nMode >= 4;

    m_spinPanel = panel();
    m_resultPanel = find(layoutRoot(), "Panel_result");
    bindButton(m_spinPanel, "Button_close", [this](Ref* s) { onClose(s); });
    m_adButton = bindButton(m_spinPanel, "Button_ad", [this](Ref* s) { showAd(s); });
    m_tomButton = bindButton(m_spinPanel, "Button_tom", [this](Ref* s) { onClose(s); });
    enable(m_adButton, false);
    enable(m_tomButton, false);
    m_pan = find(m_spinPanel, "Image_pan");
    Node* coinFace = find(m_spinPanel, "Image_coin");
    Node* boosterFace = find(m_spinPanel, "Image_booster");
    m_face = m_nWheel == kCoinWheel ? coinFace : boosterFace;
    show(coinFace, m_nWheel == kCoinWheel);
    show(boosterFace, m_nWheel == kBoosterWheel);
    m_light = find(m_spinPanel, "Image_light");
    show(m_light, false);
    if (Node* circle = find(m_spinPanel, "Image_circle_light"))
        circle->runAction(RepeatForever::create(lightTurn(0.5f, 40)));
    m_timeImage = find(m_spinPanel, "Image_time");
    show(m_timeImage, false);
    m_time = find(m_timeImage, "Bfl_time");
    setText(m_time, "01:30");
    m_left = find(m_spinPanel, "Bfl_left");

    show(m_resultPanel, false);
    if (m_resultPanel) {
        if (Node* light = find(m_resultPanel, "Image_light"))
            light->runAction(RepeatForever::create(lightTurn(0.5f, 40)));
        m_getButton = bindButton(m_resultPanel, "Button_get", [this](Ref* s) { spinResult(s); });
    }

    setText(m_left, std::to_string(m_nSpinsLeft));
    updateTime(0);
    // Modes 4 and 5 need neither timer, since their video has been watched and the spin follows
    // without a press.
    if (m_nSpinsLeft > 0 && m_nMode < 4) {
        schedule([this](float dt) { updateTime(dt); }, 1.0f, kCountdown);
        schedule([this](float) { UpdateAd(); }, 0.5f, kVideoPoll);
    }
    finishOpening();
    playMusic(kMusicReels, true);
    if (m_nMode >= 4) scheduleOnce([this](float) { spinStart(); }, 0.3f, "spinStart");
    return true;
}

// Picks one of three states: no spins left, ready, or resting. While resting it shows the value
// first and then lowers it, so a cool-down of 2 shows "00:02", then "00:01", and the next call
// shows the video button. That button stays disabled until onVideoReady reports a video.
void SpinLayer::updateTime(float) {
    if (m_nSpinsLeft == 0) {
        show(m_timeImage, false);
        enable(m_adButton, false);
        show(m_adButton, false);
        show(m_tomButton, true);
        setText(m_time, "01:30");
        m_nCoolDown = 90;
        unschedule(kCountdown);
    } else if (m_nCoolDown <= 0) {
        setText(m_time, "01:30");
        show(m_timeImage, false);
        show(m_adButton, true);
    } else {
        show(m_timeImage, true);
        enable(m_adButton, false);
        show(m_adButton, false);
        setText(m_time, clockText(m_nCoolDown));
        --m_nCoolDown;
    }
}

void SpinLayer::UpdateAd() {
    if (m_nSpinsLeft > 0 && m_nCoolDown <= 0)
        SDKUtil::getInstance()->hasVideo(this, &SpinLayer::hasAdReturn, VideoType::video_spin);
}

void SpinLayer::onVideoReady() {
    enable(m_adButton, true);
}

void SpinLayer::showAd(Ref* sender) {
    if (!m_bIdle || m_closing) return;
    enable(m_adButton, false);
    if (sender) playEffect(kEffectButton);
    m_bVideoPlaying = true;
    SDKUtil::getInstance()->playVideo(this, &SpinLayer::showadResult, VideoType::video_spin);
}

void SpinLayer::showadResult(int result) {
    // Cleared before either branch, because onClose does nothing while a video counts as playing.
    m_bVideoPlaying = false;
    if (result == 1) {
        spinStart();
        SDKUtil::setAdForSpin();
    } else {
        onClose(nullptr);
    }
}

// Stores the copies in the globals of this wheel only; the other wheel's counters stay as they
// are. It runs when a spin is spent and again on closing, when the cool-down may have ticked
// further down.
void SpinLayer::writeCounters() {
    if (m_nWheel == kCoinWheel) {
        count_cj_1 = m_nSpinsLeft;
        g_nTime_cj_1 = m_nCoolDown;
    } else {
        count_cj_2 = m_nSpinsLeft;
        g_nTime_cj_2 = m_nCoolDown;
    }
}

void SpinLayer::spinStart() {
    if (!m_bIdle || m_closing) return;
    // Cleared even when the next check refuses the spin; otherwise a dialog opened in mode 4 or 5
    // with no spins left could never close.
    m_bSpinOwed = false;
    // Today's allowance is the limit, whatever asked for the spin.
    if (m_nSpinsLeft <= 0) return;
    m_bIdle = false;
    m_nCoolDown = kSpinCooldown;
    --m_nSpinsLeft;
    setText(m_left, std::to_string(m_nSpinsLeft));
    enable(m_adButton, false);
    // The spin is spent now: a game closed mid-spin must not give it back.
    writeCounters();
    saveProgressNow();

    // The result is fixed before anything moves; the animation only turns to the segment already
    // drawn.
    m_nResult = RandomFordital(0, 100);
    show(m_light, false);
    m_fTick = 0;
    schedule([this](float dt) { tickSounds(dt); }, 0, kTicks);

    // 1800 degrees are the five whole turns. Segment 2 lies at 90 degrees, so its turn is 1890.
    const float turn = static_cast<float>(pp_gold[m_nResult] + 1800);
    if (m_face) m_face->runAction(EaseSineInOut(RotateBy::create(kTurnSeconds, turn)));
    // The face and the pan turn by the same angle with the same easing, so they stay aligned. The
    // result hangs on the pan's sequence; without a pan the dialog itself waits the 3 seconds, so
    // the result still appears.
    Node* wheel = m_pan ? m_pan : m_face;
    auto afterTurn = CallFunc::create([this] {
        unschedule(kTicks);
        if (m_light) {
            m_light->setVisible(true);
            m_light->runAction(Blink::create(0.3f, 3));
        }
    });
    auto result = CallFunc::create([this] { spinResultUI(); });
    if (wheel && wheel != m_face) {
        wheel->runAction(Sequence::create(EaseSineInOut(RotateBy::create(kTurnSeconds, turn)), afterTurn,
                                          DelayTime::create(0.5f), result));
    } else {
        runAction(
            Sequence::create(DelayTime::create(kTurnSeconds), afterTurn, DelayTime::create(0.5f), result));
    }
    SDKUtil::setSpinCount();
}

// Compares the time before and after this frame with the list, so a long frame plays one tick for
// each time it passes: going from 0.25 to 0.55 plays those of 0.3 and 0.5.
void SpinLayer::tickSounds(float dt) {
    const float before = m_fTick;
    m_fTick += dt;
    for (float t : kTickTimes)
        if (before < t && m_fTick > t) playEffect(kEffectSpinTick);
}

// Both arguments are ignored; the roll is always 0 to 99, and segmentForRoll turns it into a
// segment.
int SpinLayer::RandomFordital(int, int) {
    const int r = static_cast<int>(lrand48() % 100);
    logDebug("randoms===%d", r);
    return segmentForRoll(r);
}

// Shows the prize without paying it; the player's boosters and coins change only after
// "Button_get".
void SpinLayer::spinResultUI() {
    if (!m_resultPanel) return;
    if (Node* light = find(m_resultPanel, "Image_light"))
        light->runAction(RepeatForever::create(lightTurn(0.15f, 15)));
    const SpinPrize prize = prizeFor(m_nWheel, m_nResult);
    Node* title1 = find(m_resultPanel, "Image_title1");
    if (prize.coins > 0) {
        Node* coins = find(title1, "Bfl_coin");
        setText(coins, std::to_string(prize.coins));
        show(coins, true);
    } else {
        // Segments 0 to 5 show item and title 2 to 7; segment 6 (in-game booster 4) has its
        // own, item and title 8.
        show(find(m_resultPanel, "Image_item1"), false);
        show(title1, false);
        show(find(m_resultPanel, "Image_item" + std::to_string(m_nResult + 2)), true);
        show(find(m_resultPanel, "Image_title" + std::to_string(m_nResult + 2)), true);
    }
    m_resultPanel->setVisible(true);
}

void SpinLayer::spinResult(Ref* sender) {
    if (sender) playEffect(kEffectButton);
    enable(m_getButton, false);
    // A coin prize sets m_nPrizeCoins at once, while m_bIdle stays false until a coin lands; a
    // booster prize sets m_bIdle. Together the two tests stop a second press from paying again.
    if (m_nPrizeCoins > 0 || m_bIdle) return;  // collected already
    // spinStart has already taken its spin off, so one less than the daily number means this was
    // the day's first. onClose then asks for an advert.
    if (m_nSpinsLeft == kDailySpins - 1) m_bSpunFirst = true;
    const SpinPrize prize = prizeFor(m_nWheel, m_nResult);
    if (prize.coins > 0) {
        m_nPrizeCoins = prize.coins;
        if (LevelLayer::g_levellayer && !levelInPlay()) {
            launchCoins();
            // The coins start 0.1 seconds apart and fly for 0.7, so the last lands after about 1.6
            // seconds and the dialog is idle again well before this close.
            closeLater(3.0f);
        } else {
            m_bIdle = true;
            g_nCoin += prize.coins;
            saveProgressNow();
            refreshCoinDisplays();
            SDKUtil::setSpinCoinCount(prize.coins);
            closeLater(0.3f);
        }
        return;
    }
    m_bIdle = true;
    grantBoosterPrize(prize);
    saveProgressNow();
    SDKUtil::setSpinBoosterCount(m_nResult);
    closeLater(0.3f);
}

void SpinLayer::closeLater(float seconds) {
    scheduleOnce([this](float) { onClose(nullptr); }, seconds, "closeLater");
}

void SpinLayer::launchCoins() {
    LevelLayer* map = LevelLayer::g_levellayer;
    for (int i = 0; i < kFlyingCoins; ++i) {
        Node* coin = Node::create();
        Armature* spin = Armature::create("coins_dh");
        spin->setScale(0.6f);
        spin->getAnimation()->setSpeedScale(1.0f);
        spin->getAnimation()->playWithIndex(0);
        coin->addChild(spin);
        coin->setPosition(256, 480);
        // The tag marks the one coin that carries the whole prize; the other nine are only for
        // show.
        if (i == 0) coin->setTag(kFirstCoinTag);
        BezierConfig path;
        path.controlPoint_1 = Vec2(200 + lrand48() % 30, 700 + lrand48() % 30);
        path.controlPoint_2 = Vec2(280 + lrand48() % 30, 860 + lrand48() % 30);
        path.endPosition = Vec2(300, 860);
        // The dialog may be gone when a coin lands; the coin only needs the map.
        RefPtr<SpinLayer> self(this);
        coin->runAction(Sequence::create(DelayTime::create(i * 0.1f), BezierTo::create(0.7f, path),
                                         CallFuncN::create([self](Node* n) { self->coinDestroy(n); })));
        map->addChild(coin, kCoinZOrder);
    }
}

// Runs once for each coin. The first to land adds the full m_nPrizeCoins and saves, so the amount
// is not split: a prize of 800 is added once, not as ten parts.
void SpinLayer::coinDestroy(Node* coin) {
    m_bIdle = true;
    if (coin->getTag() == kFirstCoinTag) {
        if (LevelLayer* map = LevelLayer::g_levellayer) {
            auto* burst = ParticleSystemQuad::create("Sugary_glen/particle/stun_star.plist");
            burst->setScale(0.6f);
            burst->setDuration(0.5f);
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(300, 870);
            map->addChild(burst, kCoinZOrder);
        }
        g_nCoin += m_nPrizeCoins;
        saveProgressNow();
        SDKUtil::setSpinCoinCount(m_nPrizeCoins);
        if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->startUpdate();
    }
    playEffect(kEffectCoinGet);
    coin->removeFromParentAndCleanup(true);
}

// Does nothing while a spin, a video or an owed spin is pending, even when a timer calls it.
// Otherwise it stores the counters, tells the parent, stops the timers and slides the layout out
// before finishClosing.
void SpinLayer::onClose(Ref* sender) {
    if (!canClose() || m_closing) return;
    if (sender) playEffect(kEffectButton);
    m_closing = true;
    writeCounters();
    saveProgressNow();
    // Local order 0 is how the coin shop adds its wheel. The shop keeps its own copies of the
    // counters, so it must be given the new ones or it would go on offering the spin just used.
    if (getLocalZOrder() == 0)
        if (auto* shop = dynamic_cast<ShopLayer*>(getParent())) shop->updateData(m_nSpinsLeft, m_nCoolDown);
    if (LevelLayer::g_levellayer && getLocalZOrder() == kMapZOrder)
        LevelLayer::g_levellayer->setEableTop(true);
    if (m_bSpunFirst) SDKUtil::getInstance()->addInterstitialEvent(InterstitialType::inters_spin);
    stopAskingForVideo();
    unschedule(kCountdown);
    show(m_resultPanel, false);
    Node* root = layoutRoot();
    if (!root) {
        finishClosing();
        return;
    }
    root->runAction(Sequence::create(EaseElasticIn(MoveBy::create(0.5f, Vec2(VIRT_WIDTH, 0)), 1.0f),
                                     DelayTime::create(0.3f), CallFunc::create([this] { finishClosing(); })));
}

// The wheel's music replaced what was playing, so the level's or the map's music is started again
// before the dialog goes.
void SpinLayer::finishClosing() {
    if (levelInPlay())
        playMusic(kMusicLevel, true);
    else if (LevelLayer::g_levellayer)
        playMusic(kMusicMenu, true);
    closeDlg();
}
