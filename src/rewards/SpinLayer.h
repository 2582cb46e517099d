// SpinLayer: the lucky wheel. Mode 0 is the coin wheel (100 to 800 coins), 1 the booster
// wheel (seven boosters and 2000 coins); modes 4 and 5 open wheel 0 or 1 already spinning,
// the video having been watched in the coin shop. Each spin costs one of the wheel's daily
// spins and rests the wheel 89 seconds. One spin per opening: collecting the prize closes it.
// On the map a coin prize flies to the coin counter as ten coins and is added when the first
// arrives. Spin counts and prizes are saved at once.
#pragma once

#include "rewards/DialogFrame.h"
#include "rewards/SpinPrizes.h"

class SpinLayer : public DialogFrame {
public:
    static constexpr int kSpinCooldown = 89;
    static constexpr int kFirstCoinTag = 101010;
    static constexpr float kTurnSeconds = 3.0f;

    // None for a mode other than 0, 1, 4 and 5.
    static SpinLayer* create(int mode);
    bool init() override;

    int wheel() const { return m_nWheel; }
    int spinsLeft() const { return m_nSpinsLeft; }
    int coolDown() const { return m_nCoolDown; }
    int result() const { return m_nResult; }
    bool isIdle() const { return m_bIdle; }
    bool spunFirst() const { return m_bSpunFirst; }
    // Idle, with no video under way and no spin owed: closing now loses nothing.
    bool canClose() const { return m_bIdle && !m_bVideoPlaying && !m_bSpinOwed; }
    bool owesReward() const override { return !canClose(); }

    void updateTime(float dt);
    void showAd(platform::Ref* sender);
    void showadResult(int result);
    void spinStart();
    int RandomFordital(int, int);
    void spinResultUI();
    void spinResult(platform::Ref* sender);  // "Button_get"
    void coinDestroy(platform::Node* coin);
    void onClose(platform::Ref* sender) override;

    explicit SpinLayer(int mode) : m_nMode(mode) {}

protected:
    void onVideoReady() override;

private:
    void UpdateAd();
    void tickSounds(float dt);
    void writeCounters();
    void launchCoins();
    void closeLater(float seconds);
    void finishClosing();

    int m_nMode;
    int m_nWheel = 0;
    int m_nSpinsLeft = 0;
    int m_nCoolDown = 0;
    int m_nResult = 0;
    float m_fTick = 0;
    bool m_bIdle = true;
    bool m_bSpunFirst = false;
    bool m_bVideoPlaying = false;  // asked for and not yet answered
    bool m_bSpinOwed = false;      // opened for a video watched in the shop, not yet spun
    int m_nPrizeCoins = 0;

    platform::Node* m_spinPanel = nullptr;
    platform::Node* m_resultPanel = nullptr;
    platform::Node* m_adButton = nullptr;
    platform::Node* m_tomButton = nullptr;
    platform::Node* m_pan = nullptr;
    platform::Node* m_face = nullptr;
    platform::Node* m_light = nullptr;
    platform::Node* m_timeImage = nullptr;
    platform::Node* m_time = nullptr;
    platform::Node* m_left = nullptr;
    platform::Node* m_getButton = nullptr;
};
