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
#include "shell/SaveTrouble.h"
#include "shell/StoreOption.h"

namespace {

std::string indexedKey(const char* pattern, int index) {
    char key[64];
    snprintf(key, sizeof key, pattern, index);
    return key;
}

// Reads the stored values the way the game wrote them, key by key. A key holding something
// else (a value the store could not read, or one of another type) reads as its default,
// with one notice naming the key, so one bad row never costs the rest of the save.
class SettingReader {
public:
    explicit SettingReader(platform::KeyValueStore* store) : m_store(store) {}

    int integer(const std::string& key, int fallback) {
        if (!usable(key, platform::StoreValueType::Integer, std::to_string(fallback))) return fallback;
        return m_store->getIntegerForKey(key, fallback);
    }
    bool boolean(const std::string& key, bool fallback) {
        if (!usable(key, platform::StoreValueType::Bool, fallback ? "true" : "false")) return fallback;
        return m_store->getBoolForKey(key, fallback);
    }
    std::vector<uint8_t> bytes(const std::string& key) {
        if (!usable(key, platform::StoreValueType::Data, "nothing stored")) return {};
        return m_store->getDataForKey(key);
    }
    // True when the key holds a value of the type the game writes; false when it is absent,
    // and false with one notice when it holds anything else.
    bool usable(const std::string& key, platform::StoreValueType wanted, const std::string& fallback) {
        std::string what;
        if (!m_store->unreadableValue(key, &what)) {
            platform::StoreValueType type{};
            if (!m_store->typeOfKey(key, type)) return false;
            if (type == wanted) return true;
            what = std::string("a value of type ") + platform::storeValueTypeName(type) + " where " +
                   platform::storeValueTypeName(wanted) + " belongs";
        }
        storeNotice("the saved value of '" + key + "' cannot be used (" + what + "); it starts as " +
                    fallback);
        return false;
    }

private:
    platform::KeyValueStore* m_store;
};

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
    SettingReader read(store);

    m_bBGMEnable = read.boolean("BGM", true);
    m_bEffEnable = read.boolean("Effect", true);
    g_nCoin = read.integer("coin", 888);
    g_nLevelLayerPos = read.integer("LevelLayerPos", 0);
    g_nTime = read.integer("nTime", kFullLifeClock);
    g_nTime_cj_1 = read.integer("nTime_cj_1", 0);
    g_nTime_cj_2 = read.integer("nTime_cj_2", 0);
    count_cj_1 = read.integer("cj_cnt_1", kDailySpins);
    count_cj_2 = read.integer("cj_cnt_2", kDailySpins);
    ad_life_cnt = read.integer("ad_life_cnt", kDailyVideos);
    ad_relive_cnt = read.integer("ad_relive_cnt", kDailyVideos);
    ad_coin_200_cnt = read.integer("ad_coin_200_cnt", kDailyVideos);
    ad_move = read.integer("ad_move", kDailyVideos);
    // The unlocked level bounds the score and star arrays; a damaged or edited save must
    // not take it outside the map's 200 levels.
    g_nAvailableLevelIndex = std::clamp(read.integer("AvailableLevelIndex", 1), 1, kLevelCount);
    g_nInfinity_Time = read.integer("life_limit", 0);
    sign_flag = read.boolean("sign_flag", false);
    sign_index = read.integer("sign_index", 0);
    star_index = read.integer("star_cnt", 0);
    isFinsh_DailyGift = read.boolean("daily_gift", false);

    std::vector<uint8_t> today = read.bytes("today");
    if (today.empty()) {
        d_ms.generated = 0;
        d_ms.finished = 0;
    } else {
        d_ms.fromBytes(today.data(), static_cast<int>(today.size()));
    }

    // The save time is read by the two steps below; a bad one counts as none.
    read.usable("time_recode", platform::StoreValueType::Data, "no save time");
    // Another day of the month, or the same day of another month or year.
    if (read.integer("day_recode", 0) != getDay() || savedOnAnotherDate()) applyNewDay();

    check_flag();

    for (int i = 0; i < kPreLevelBoosterCount; ++i)
        g_nBoosterBFCount[i] = read.integer(indexedKey("g_nBoosterBFCount_%d", i), 0);
    for (int i = 0; i < kInGameBoosterCount; ++i)
        g_nBoosterCount[i] = read.integer(indexedKey("BoosterCount_%d", i), 0);
    const int stored = storedLevelCount();
    for (int i = 0; i < stored; ++i) {
        g_nHighScore[i] = read.integer(indexedKey("HighScoreOf_%d", i), 0);
        g_nLevelStars[i] = read.integer(indexedKey("LevelStarsOf_%d", i), 0);
    }
    for (int i = 0; i < kUnlockFlagCount; ++i)
        isUnlockFinsh[i] = read.boolean(indexedKey("unlock_bt_%d", i), false);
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
    return flushAndReport(store);
}
