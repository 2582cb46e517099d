#include "shell/CompleteLayer.h"

#include <cstdio>
#include <cstdlib>

#include "board/ElementCatalogue.h"
#include "board/LevelsData.h"
#include "host/SDKUtil.h"
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Ease.h"
#include "platform/Label.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "play/PlayState.h"
#include "rewards/RewardRefresh.h"
#include "rewards/WatchAD.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/LifeClock.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr int kCoverTargetKind = 26;
constexpr int kLastLevel = kLevelCount;
constexpr int kBurstFrames = 10;
constexpr float kBurstFrameSize = 80;

std::string format(const char* pattern, int a) {
    char text[64];
    snprintf(text, sizeof text, pattern, a);
    return text;
}

// Levels count from 1 and the tables from 0, so level 1 reads entry 0. A level outside the range
// reads as 0, meaning no stars and no best score.
int levelEntry(const int* table) {
    return g_nLevelIndex >= 1 && g_nLevelIndex <= kLevelCount ? table[g_nLevelIndex - 1] : 0;
}

// A button pops in: an elastic scale from 0 to 1 over 0.3 s.
FiniteTimeAction* popIn() {
    return EaseElasticInOut(ScaleTo::create(0.3f, 1.0f), 1.0f);
}

}  // namespace

CompleteLayer* CompleteLayer::create() {
    std::vector<WonTarget> targets;
    if (m_GameData) {
        // At most five targets are taken, even if targetCount is larger. Without a level record
        // the list stays empty and init draws no icons.
        for (int k = 0; k < m_GameData->targetCount && k < 5; ++k)
            targets.push_back(
                {m_GameData->targetKind[k], m_GameData->targetNeed[k], m_GameData->targetNeed[k]});
    }
    return create(std::move(targets));
}

CompleteLayer* CompleteLayer::create(std::vector<WonTarget> targets) {
    return createNode<CompleteLayer>(std::move(targets));
}

// The star pictures use the same child names, so the search first narrows to star s, counted from
// 1.
Node* CompleteLayer::starNode(int s, const char* child) const {
    return find(find(background(), format("Image_star%d", s)), child);
}

bool CompleteLayer::init() {
    Layer::init();
    m_nStarsShown = 0;
    m_nCoinReward = m_GameData ? m_GameData->coins : 0;
    // No back key: the dialog is left only by its buttons, each of which leads to the map.
    if (!loadLayout("winLayer.csb", "Panel_win", Options{false, true, true})) return false;
    Node* bg = background();
    m_ray = find(panel(), "Image_41");
    m_close = bindButton(bg, "Button_close", [this](Ref* s) { onBack(s); });
    m_retry = bindButton(bg, "Button_retry", [this](Ref* s) { onReplay(s); });
    m_next = bindButton(bg, "Button_next", [this](Ref* s) { onNext(s); });
    m_score = find(bg, "Bfl_score");
    m_high = find(bg, "Bfl_high");
    m_coins = find(find(bg, "Image_42"), "Bfl_cnt");
    for (Node* label : {m_score, m_high, m_coins}) setText(label, "0");
    setText(find(bg, "Bfl_level"), format("%d", g_nLevelIndex));
    m_crown = find(bg, "Image_crown");
    show(m_crown, false);

    const int earned = levelEntry(g_nLevelStars);
    for (int s = 1; s <= 3; ++s) {
        starNode(s, "Image_star_1");
        if (s <= earned) show(starNode(s, "Image_line"), true);
    }
    if (g_nLevelIndex == kLastLevel) enable(m_next, false);

    if (bg) {
        const Size size = bg->getContentSize();
        const int n = static_cast<int>(m_targets.size());
        for (int k = 0; k < n; ++k) {
            const WonTarget& t = m_targets[k];
            Sprite* icon = t.kind + 1 == kCoverTargetKind + 1
                               ? Sprite::createWithSpriteFrameName("block_cover_0_s.png")
                               : Sprite::createWithSpriteFrameName(jewelInfo(t.kind + 1).image);
            // The icons sit in the upper part of the target strip, their counts under them
            // inside it.
            icon->setPosition(size.width * 0.5f - (n - 1) * 75 * 0.5f + k * 75, size.height * 0.28f + 10);
            icon->setScale(0.75f);
            icon->setName(format("target_%d", k));
            bg->addChild(icon);
            char text[32];
            if (g_GameMode == GAME_MODE_BOSS)
                snprintf(text, sizeof text, "%d", t.collected);
            else
                snprintf(text, sizeof text, "%d/%d", t.collected, t.needed);
            Label* count = Label::createWithBMFont("font/score_white.fnt", text);
            count->setScale(0.55f);
            count->setPosition(icon->getContentSize().width * 0.5f, -4);
            icon->addChild(count, 1);
        }
    }

    finishOpening();
    for (Node* b : {static_cast<Node*>(m_close), static_cast<Node*>(m_retry), static_cast<Node*>(m_next)})
        if (b) b->setScale(0);
    if (bg) {
        bg->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] {
                                           playMusic(kMusicComplete, false);
                                           if (m_ray)
                                               m_ray->runAction(
                                                   RepeatForever::create(RotateBy::create(0.1f, 10)));
                                       })));
    }
    scheduleOnce([this](float) { starSequence(); }, 0.8f, "starSequence");
    refundLife();  // the life spent on starting comes back
    m_pWatch = WatchAD::create(5);
    if (m_pWatch) {
        m_pWatch->setVisible(false);
        addChild(m_pWatch, WatchAD::zOrderFor(5));
    }
    SDKUtil::setLevelSus(g_nLevelIndex);
    ad_cnt_cj = ad_cnt_cj + 1;
    payReward();
    return true;
}

// Shows one earned star with its burst, then calls itself again from the burst's end; once
// every earned star is shown the buttons pop in.
void CompleteLayer::starSequence() {
    const int earned = levelEntry(g_nLevelStars);
    // m_nStarsShown ends one above earned. With two stars, the calls at 0 and 1 show a star, the
    // call at 2 pops the buttons and leaves 3, and a further call stops here.
    if (m_nStarsShown > earned) return;
    if (m_nStarsShown < earned) {
        playEffect(kEffectStarAward);
        Node* starImage = find(background(), format("Image_star%d", m_nStarsShown + 1));
        Node* filled = starNode(m_nStarsShown + 1, "Image_star_1");
        Sprite* burst = Sprite::create("Sugary_glen/game/star_achieve.png");
        burst->setTextureRect(Rect(0, 0, kBurstFrameSize, kBurstFrameSize));
        burst->setName("star_burst");
        if (filled) burst->setPosition(filled->getPosition());
        if (starImage)
            starImage->addChild(burst, 100);
        else
            addChild(burst, 100);
        // The frame timer runs on after this function returns, so the counter is shared with the
        // callback instead of being a local.
        auto frame = std::make_shared<int>(0);
        burst->schedule(
            [burst, frame](float) {
                *frame = (*frame + 1) % kBurstFrames;
                // The sheet is read in rows of five frames: frame 7 starts at x = 160, y = 80.
                burst->setTextureRect(Rect((*frame % 5) * kBurstFrameSize, (*frame / 5) * kBurstFrameSize,
                                           kBurstFrameSize, kBurstFrameSize));
            },
            0.05f, "burstFrames");
        // The burst grows for 0.4 s, hides, and only then starts the next star, so the stars come
        // one after another. RemoveSelf stands last because the burst carries this action.
        burst->runAction(Sequence::create(ScaleTo::create(0.4f, 10), Hide::create(),
                                          CallFunc::create([this] { starSequence(); }),
                                          RemoveSelf::create()));
        if (filled) {
            filled->setVisible(true);
            filled->setScale(0);
            filled->runAction(ScaleTo::create(0.4f, 1));
        }
    } else {
        popButtons();
    }
    // The next call waits for the burst to end, so it already sees the raised count. The button
    // pass raises it too, which the guard at the top relies on.
    m_nStarsShown = m_nStarsShown + 1;
}

// Close pops at once, retry after 0.3 s and next after 0.6 s. The count-up follows when next has
// finished its 0.3 s pop; without a next button the dialog waits the same 0.9 s itself.
void CompleteLayer::popButtons() {
    if (m_close) m_close->runAction(popIn());
    if (m_retry) {
        m_retry->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] {
                                                // The video offer and the advert hang on the retry
                                                // button's action, so they come 0.3 s after the
                                                // buttons begin to appear.
                                                checkForVideo();
                                                // The interstitial rhythm: one advert per won level.
                                                if (ad_cnt_cj % 2 == 1)
                                                    SDKUtil::getInstance()->addInterstitialEvent(
                                                        InterstitialType::inters_win2);
                                            }),
                                            popIn()));
    }
    auto startCount = CallFunc::create([this] { startCountUp(); });
    if (m_next)
        m_next->runAction(Sequence::create(DelayTime::create(0.6f), popIn(), startCount));
    else
        runAction(Sequence::create(DelayTime::create(0.9f), startCount));
}

// One won level in five, on average, offers 200 coins for a video while today's allowance
// lasts; the offer slides in once the host has a video ready.
void CompleteLayer::checkForVideo() {
    if (lrand48() % 100 < 20 && ad_coin_200_cnt > 0) startAskingForVideo(VideoType::video_coin);
}

void CompleteLayer::onVideoReady() {
    if (!m_pWatch) return;
    // showMove puts the background off screen first, so making the panel visible afterwards does
    // not flash it at its old place.
    m_pWatch->showMove();
    m_pWatch->setVisible(true);
}

// Everything the win earns is written and saved the moment the dialog opens: the level's
// coins, the best score, the next level's unlock (the life came back just before). A game
// closed on the dialog keeps them all; the count-up only shows what is already paid.
void CompleteLayer::payReward() {
    if (m_bPaid) return;
    m_bPaid = true;
    const bool newest = g_nAvailableLevelIndex == g_nLevelIndex;
    if (newest) m_nCoinReward = m_nCoinReward / 10;
    g_nCoin = g_nCoin + m_nCoinReward;
    if (g_nLevelIndex >= 1 && g_nLevelIndex <= kLevelCount && g_nHighScore[g_nLevelIndex - 1] < g_nScore)
        g_nHighScore[g_nLevelIndex - 1] = g_nScore;
    if (newest && g_nLevelIndex < kLastLevel) {
        m_nUnlocked = g_nLevelIndex + 1;
        g_nAvailableLevelIndex = m_nUnlocked;
    }
    saveProgressNow();
}

void CompleteLayer::startCountUp() {
    m_fScoreStep = static_cast<float>(g_nScore) / 10.f;
    m_fHighStep = static_cast<float>(levelEntry(g_nHighScore)) / 10.f;
    m_fCoinStep = static_cast<float>(m_nCoinReward) / 10.f;
    m_bCounting = true;
    schedule([this](float) { countStep(); }, 0.1f, "countUp");
}

void CompleteLayer::countStep() {
    const float score = static_cast<float>(g_nScore);
    const float high = static_cast<float>(levelEntry(g_nHighScore));
    const float coins = static_cast<float>(m_nCoinReward);
    m_fScore += m_fScoreStep;
    m_fHigh += m_fHighStep;
    m_fCoins += m_fCoinStep;
    // Adding a float tenth ten times can land slightly off the total. A value just short gets one
    // more step, and the clamp then sets it to the exact total, so the equality test below can
    // succeed.
    if (m_fScore > score) m_fScore = score;
    if (m_fHigh > high) m_fHigh = high;
    if (m_fCoins > coins) m_fCoins = coins;
    setText(m_score, format("%d", static_cast<int>(m_fScore)));
    setText(m_high, format("%d", static_cast<int>(m_fHigh)));
    setText(m_coins, format("%d", static_cast<int>(m_fCoins)));
    if (GameLayer* play = GameLayer::getInstance()) play->startUpdate();
    if (m_fScore == score && m_fCoins == coins) {
        unschedule("countUp");
        m_bCounting = false;
        // payReward has already raised the best score to at least this score, so for a level in
        // the table the test means equal: the crown marks a new or matched best.
        if (high <= score) showCrown();
    }
}

void CompleteLayer::showCrown() {
    if (!m_crown) return;
    m_crown->setVisible(true);
    m_crown->setScale(0);
    // The crown swells to three times its size in 0.5 s and settles back to 1 in 0.2 s.
    m_crown->runAction(Sequence::create(ScaleTo::create(0.5f, 3), ScaleTo::create(0.2f, 1)));
    playEffect(kEffectCrown);
}

void CompleteLayer::leave(Node* pressed, bool fade) {
    if (ad_cnt_cj % 2 == 0) SDKUtil::getInstance()->addInterstitialEvent(InterstitialType::inters_win1);
    // The new map is built with the won level as the newest, so that its follow-up (called
    // right after, before anything can save) shows the unlock: the balloon flies to the next
    // level and sets it again.
    if (m_nUnlocked > 0 && g_nAvailableLevelIndex == m_nUnlocked) g_nAvailableLevelIndex = m_nUnlocked - 1;
    Scene* map = LevelLayer::scene();
    Director::getInstance()->replaceScene(fade
                                              ? TransitionScene::create(TransitionKind::Fade, 0.8f, map)
                                              : TransitionScene::create(TransitionKind::SlideInR, 0.5f, map));
    enable(pressed, false);
}

// Whatever the map did, the level unlocked by this win stays unlocked.
void CompleteLayer::keepUnlock() const {
    if (g_nAvailableLevelIndex < m_nUnlocked) g_nAvailableLevelIndex = m_nUnlocked;
}

void CompleteLayer::onBack(Ref* sender) {
    if (m_bLeaving || busyWithReward()) return;  // not while the 200-coin video plays
    m_bLeaving = true;
    if (sender) playEffect(kEffectButton);
    leave(m_close, false);
    if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->completelevel();
    keepUnlock();
}

void CompleteLayer::onReplay(Ref* sender) {
    if (m_bLeaving || busyWithReward()) return;  // not while the 200-coin video plays
    m_bLeaving = true;
    if (sender) playEffect(kEffectButton);
    leave(m_retry, false);
    if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->replay(1);
    keepUnlock();
}

void CompleteLayer::onNext(Ref* sender) {
    if (m_bLeaving || busyWithReward()) return;  // not while the 200-coin video plays
    m_bLeaving = true;
    if (sender) playEffect(kEffectButton);
    leave(m_next, true);
    if (LevelLayer::g_levellayer) LevelLayer::g_levellayer->nextplay();
    keepUnlock();
}
