#include "shell/GameApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/SDKUtil.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "shell/LifeClock.h"
#include "shell/PlayerState.h"

namespace {

std::string indexedKey(const char* pattern, int index) {
    char key[64];
    snprintf(key, sizeof key, pattern, index);
    return key;
}

// A new day gives back the daily allowances and full lives, and ends unlimited lives.
void applyNewDay() {
    d_ms.generated = 0;
    d_ms.finished = 0;
    isFinsh_DailyGift = false;
    sign_flag = false;
    count_cj_1 = kDailySpins;
    count_cj_2 = kDailySpins;
    g_nTime = kFullLifeClock;
    ad_life_cnt = ad_relive_cnt = ad_coin_200_cnt = ad_move = kDailyVideos;
    g_nInfinity_Time = 0;
}

}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() {
    m_lifeTimer.stop();
    if (g_App == this) {
        saveSetting();
        g_App = nullptr;
    }
    if (m_bAudioEngine) platform::Audio::backend()->stopMusic();
}

bool GameApp::start() {
    g_App = this;
    // The whole 512 by 911 design screen stretched over the window: no borders, no cropping.
    platform::Director::getInstance()->setDesignResolutionSize(VIRT_WIDTH, VIRT_HEIGHT,
                                                               platform::ResolutionPolicy::ExactFit);
    platform::FileUtils::getInstance()->addSearchPath("csb_ui_glen");
    loadSetting();
    srand48(static_cast<long>(platform::Clock::time()));
    m_lifeTimer.start();
    // The host pauses and resumes music around videos only when the player has music on.
    SDKUtil::setMusicEnabledSource([this] { return m_bBGMEnable; });
    return true;
}

void GameApp::loadSetting() {
    platform::KeyValueStore* store = platform::KeyValueStore::getInstance();

    m_bBGMEnable = store->getBoolForKey("BGM", true);
    m_bEffEnable = store->getBoolForKey("Effect", true);
    g_nCoin = store->getIntegerForKey("coin", 888);
    g_nLevelLayerPos = store->getIntegerForKey("LevelLayerPos", 0);
    g_nTime = store->getIntegerForKey("nTime", kFullLifeClock);
    g_nTime_cj_1 = store->getIntegerForKey("nTime_cj_1", 0);
    g_nTime_cj_2 = store->getIntegerForKey("nTime_cj_2", 0);
    count_cj_1 = store->getIntegerForKey("cj_cnt_1", kDailySpins);
    count_cj_2 = store->getIntegerForKey("cj_cnt_2", kDailySpins);
    ad_life_cnt = store->getIntegerForKey("ad_life_cnt", kDailyVideos);
    ad_relive_cnt = store->getIntegerForKey("ad_relive_cnt", kDailyVideos);
    ad_coin_200_cnt = store->getIntegerForKey("ad_coin_200_cnt", kDailyVideos);
    ad_move = store->getIntegerForKey("ad_move", kDailyVideos);
    // The unlocked level bounds the score and star arrays; a damaged or edited save must
    // not take it outside the map's 200 levels.
    g_nAvailableLevelIndex = std::clamp(store->getIntegerForKey("AvailableLevelIndex", 1), 1, kLevelCount);
    g_nInfinity_Time = store->getIntegerForKey("life_limit", 0);
    sign_flag = store->getBoolForKey("sign_flag", false);
    sign_index = store->getIntegerForKey("sign_index", 0);
    star_index = store->getIntegerForKey("star_cnt", 0);
    isFinsh_DailyGift = store->getBoolForKey("daily_gift", false);

    std::vector<uint8_t> today = store->getDataForKey("today");
    if (today.empty()) {
        d_ms.generated = 0;
        d_ms.finished = 0;
    } else {
        d_ms.fromBytes(today.data(), static_cast<int>(today.size()));
    }

    if (store->getIntegerForKey("day_recode", 0) != getDay()) applyNewDay();

    check_flag();

    for (int i = 0; i < kPreLevelBoosterCount; ++i)
        g_nBoosterBFCount[i] = store->getIntegerForKey(indexedKey("g_nBoosterBFCount_%d", i), 0);
    for (int i = 0; i < kInGameBoosterCount; ++i)
        g_nBoosterCount[i] = store->getIntegerForKey(indexedKey("BoosterCount_%d", i), 0);
    const int stored = storedLevelCount();
    for (int i = 0; i < stored; ++i) {
        g_nHighScore[i] = store->getIntegerForKey(indexedKey("HighScoreOf_%d", i), 0);
        g_nLevelStars[i] = store->getIntegerForKey(indexedKey("LevelStarsOf_%d", i), 0);
    }
    for (int i = 0; i < kUnlockFlagCount; ++i)
        isUnlockFinsh[i] = store->getBoolForKey(indexedKey("unlock_bt_%d", i), false);
}

bool GameApp::saveSetting() {
    platform::KeyValueStore* store = platform::KeyValueStore::getInstance();

    store->setBoolForKey("BGM", m_bBGMEnable);
    store->setBoolForKey("Effect", m_bEffEnable);
    store->setIntegerForKey("AvailableLevelIndex", g_nAvailableLevelIndex);
    store->setIntegerForKey("coin", g_nCoin);
    store->setIntegerForKey("LevelLayerPos", g_nLevelLayerPos);
    store->setIntegerForKey("nTime", g_nTime.load());
    store->setIntegerForKey("nTime_cj_1", g_nTime_cj_1.load());
    store->setIntegerForKey("nTime_cj_2", g_nTime_cj_2.load());
    store->setIntegerForKey("day_recode", getDay());
    SaveTime();
    store->setIntegerForKey("cj_cnt_1", count_cj_1);
    store->setIntegerForKey("cj_cnt_2", count_cj_2);
    store->setIntegerForKey("ad_life_cnt", ad_life_cnt);
    store->setIntegerForKey("ad_relive_cnt", ad_relive_cnt);
    store->setIntegerForKey("ad_coin_200_cnt", ad_coin_200_cnt);
    store->setIntegerForKey("ad_move", ad_move);
    store->setIntegerForKey("star_cnt", star_index);
    store->setBoolForKey("daily_gift", isFinsh_DailyGift);
    store->setIntegerForKey("life_limit", g_nInfinity_Time.load());
    store->setBoolForKey("sign_flag", sign_flag);
    store->setIntegerForKey("sign_index", sign_index);
    uint8_t today[DailyQuestRecord::kBytes];
    d_ms.toBytes(today);
    store->setDataForKey("today", today, sizeof today);
    for (int i = 0; i < kPreLevelBoosterCount; ++i)
        store->setIntegerForKey(indexedKey("g_nBoosterBFCount_%d", i), g_nBoosterBFCount[i]);
    for (int i = 0; i < kInGameBoosterCount; ++i)
        store->setIntegerForKey(indexedKey("BoosterCount_%d", i), g_nBoosterCount[i]);
    const int stored = storedLevelCount();
    for (int i = 0; i < stored; ++i) {
        store->setIntegerForKey(indexedKey("HighScoreOf_%d", i), g_nHighScore[i]);
        store->setIntegerForKey(indexedKey("LevelStarsOf_%d", i), g_nLevelStars[i]);
    }
    for (int i = 0; i < kUnlockFlagCount; ++i)
        store->setBoolForKey(indexedKey("unlock_bt_%d", i), isUnlockFinsh[i]);
    return store->flush();
}
