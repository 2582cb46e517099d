#include "host/SDKUtil.h"

#include <algorithm>
#include <climits>
#include <string>

#include "host/CoinPacks.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "shell/PlayerState.h"
#include "shell/SaveTrouble.h"

namespace {

std::function<bool()>& musicEnabledSource() {
    static std::function<bool()> source;
    return source;
}

bool musicEnabled() {
    auto& source = musicEnabledSource();
    if (source) return source();
    return platform::KeyValueStore::getInstance()->getBoolForKey("BGM", true);
}

// Adverts wait until the player is past the first levels.
bool advertsUnlocked() {
    return platform::KeyValueStore::getInstance()->getIntegerForKey("AvailableLevelIndex", 0) > 5;
}

// The answer's asker is still there to hear it (none was stored counts as not there).
template <class P>
bool askerPresent(const P& pending) {
    return pending.asked && !pending.asker.expired() && pending.handler &&
           (!pending.listening || pending.listening());
}

}  // namespace

SDKUtil* SDKUtil::getInstance() {
    static SDKUtil* instance = new SDKUtil();
    return instance;
}

SDKUtil::SDKUtil() = default;

void SDKUtil::setMusicEnabledSource(std::function<bool()> source) {
    musicEnabledSource() = std::move(source);
}

void SDKUtil::logDroppedAnswer() {
    platform::logDebug("host answer dropped: the asking screen has gone");
}

// [SECTION] Requests answered later

void SDKUtil::playVideo(HostAsker& asker, VideoHandler handler, VideoType kind) {
    if (m_videoInProgress) platform::logDebug("this is already play!");
    // The music waits for the video's answer, which resumes it.
    if (musicEnabled()) platform::Audio::backend()->pauseMusic();
    m_videoInProgress = true;
    // A video whose screen has gone (closed, or destroyed) can reward nobody: it no longer
    // waits, so an answer it never had does not hold up the answers of the videos after it.
    std::erase_if(m_videos, [](const auto& v) { return v.second.asker.expired(); });
    m_videos.emplace_back(wireName(kind),
                          Pending<VideoHandler>{asker.answerToken(), std::move(handler), true, {}});
    m_videoKind = kind;
    addVideoEvent(kind);
}

void SDKUtil::hasVideo(HostAsker& asker, ReadyHandler handler, VideoType kind) {
    m_ready = {asker.answerToken(), std::move(handler), true, {}};
    sendAdActionOpt("Reward", wireName(kind), "hasReward");
}

void SDKUtil::buyCoin(HostAsker& asker, PurchaseHandler handler, int productId) {
    askToBuy(asker, std::move(handler), productId, {});
}

void SDKUtil::askToBuy(HostAsker& asker, PurchaseHandler handler, int productId,
                       std::function<bool()> listening) {
    // Stored before the request goes out: a host may answer within the send.
    m_purchase = {asker.answerToken(), std::move(handler), true, std::move(listening)};
    ++m_purchasesAsked[productId];
    sendAdActionOpt("Buy", std::to_string(productId), "BuyCallBack");
}

// [SECTION] Answers

void SDKUtil::getVideoResult(const std::string& sku, int resultCode) {
    if (musicEnabled()) platform::Audio::backend()->resumeMusic();
    m_videoInProgress = false;
    int result = resultCode == 1 ? 1 : 0;
    if (result != 1) platform::logDebug("fail");
    if (m_videos.empty()) {
        logUnmatchedAnswer("video", sku);
        return;
    }
    // The oldest video of the answer's kind whose screen still waits: one asked by a screen
    // that has gone may never be answered, and must not take the answer of the next. An
    // answer that names none (a host that could not say) answers the oldest video asked.
    auto ofKind = [&](const auto& v) { return v.first == sku; };
    auto answered = std::find_if(m_videos.begin(), m_videos.end(),
                                 [&](const auto& v) { return ofKind(v) && !v.second.asker.expired(); });
    if (answered == m_videos.end()) answered = std::find_if(m_videos.begin(), m_videos.end(), ofKind);
    if (answered == m_videos.end()) answered = m_videos.begin();
    // One answer per video asked: taken out before the handler runs, which may ask again.
    Pending<VideoHandler> pending = std::move(answered->second);
    m_videos.erase(answered);
    if (!pending.handler) {
        logUnmatchedAnswer("video", sku);
        return;
    }
    if (pending.asker.expired()) {
        logDroppedAnswer();
        return;
    }
    pending.handler(result);
}

void SDKUtil::getRewardResult(const std::string& sku, int resultCode) {
    m_videoInProgress = false;
    platform::logDebug("===================getRewardResult");
    if (!m_ready.asked || !m_ready.handler) {
        logUnmatchedAnswer("video-ready", sku);
        return;
    }
    if (m_ready.asker.expired()) {
        logDroppedAnswer();
        return;
    }
    auto handler = m_ready.handler;
    handler(resultCode);
}

void SDKUtil::getBuyResult(int sku, int resultCode) {
    m_videoInProgress = false;
    // An answer, paid or not, ends one purchase of that product.
    auto asked = m_purchasesAsked.find(sku);
    const bool matched = asked != m_purchasesAsked.end();
    if (matched && --asked->second == 0) m_purchasesAsked.erase(asked);
    if (resultCode != 1) {
        platform::logDebug("fail");
        return;
    }
    int coins = coinsForProduct(sku);
    if (coins == 0) {
        platform::logDebug("purchase of unknown product %d: nothing granted", sku);
        return;
    }
    if (!matched) {
        // A repeated or stray answer: the purchase it names was never asked, or was already paid.
        logUnmatchedAnswer("purchase", std::to_string(sku));
        return;
    }
    if (askerPresent(m_purchase)) {
        auto handler = m_purchase.handler;
        handler(coins, 1);
    } else {
        // The shop has closed since it asked: the coins still belong to the player, both in
        // the store and in the live count the next save writes.
        logDroppedAnswer();
        creditCoins(coins);
    }
    addUserEvent("pay", std::to_string(sku));
}

void SDKUtil::logUnmatchedAnswer(const char* kind, const std::string& sku) {
    platform::logDebug("host %s answer (%s) matches no request waiting for one: nothing granted", kind,
                       sku.c_str());
}

void SDKUtil::creditCoins(int coins) {
    auto* store = platform::KeyValueStore::getInstance();
    long long stored = static_cast<long long>(store->getIntegerForKey("coin", 50)) + coins;
    store->setIntegerForKey("coin", static_cast<int>(std::min<long long>(stored, INT_MAX)));
    long long live = static_cast<long long>(g_nCoin) + coins;
    g_nCoin = static_cast<int>(std::min<long long>(live, INT_MAX));
    // Saved at once, and like every save of the progress: when it fails, the player is told
    // and the whole progress (these coins in g_nCoin with it) is saved again until it holds.
    flushAndReport(store);
}

// [SECTION] Adverts

void SDKUtil::addInterstitialEvent(InterstitialType type) {
    if (advertsUnlocked()) SDKApi::addInterstitialEvent(type);
}

void SDKUtil::addBannerEvent(BannerType type) {
    if (advertsUnlocked()) SDKApi::addBannerEvent(type);
}

void SDKUtil::addNativeEvent(NativeADType type) {
    if (advertsUnlocked()) SDKApi::addNativeEvent(type);
}

// [SECTION] Home screen links

void SDKUtil::goodTalkVect(int) {
    sendAdActionOpt("ADmeng", "RATE");
}
void SDKUtil::onMoreGamesOut() {
    sendAdActionOpt("ADmeng", "MORE");
}
void SDKUtil::exitGame() {
    sendAdActionOpt("ADmeng", "EXIT");
}

// [SECTION] Analytics events

void SDKUtil::setLevelBegin(int level) {
    addUserEvent("start_level", std::to_string(level));
}
void SDKUtil::setLevelSus(int level) {
    addUserEvent("finish_level", std::to_string(level));
}
void SDKUtil::setLevelFail(int level) {
    addUserEvent("fail_level", std::to_string(level));
}
void SDKUtil::setBuyBooster(int n) {
    addUserEvent("pay_booster", std::to_string(n));
}
void SDKUtil::setUseBooster(int n) {
    addUserEvent("use", std::to_string(n));
}
void SDKUtil::setAdForCoin() {
    addUserEvent("ad_coin", "1");
}
void SDKUtil::setAdForGift() {
    addUserEvent("ad_gift", "1");
}
void SDKUtil::setAdForLife() {
    addUserEvent("ad_life", "1");
}
void SDKUtil::setAdForRelive() {
    addUserEvent("ad_relive", "1");
}
void SDKUtil::setAdForSpin() {
    addUserEvent("ad_spin", "1");
}
void SDKUtil::setAdForMove() {
    addUserEvent("ad_move", "1");
}
void SDKUtil::setSpinCount() {
    addUserEvent("pay_spin", "1");
}
void SDKUtil::setSpinBoosterCount(int n) {
    addUserEvent("spin_booster", std::to_string(n));
}
void SDKUtil::setSpinCoinCount(int n) {
    addUserEvent("spin_coin", std::to_string(n));
}
void SDKUtil::loadingOver() {
    addUserEvent("remove_pic", "1");
}
void SDKUtil::pushFullLife() {
    addUserEvent("push_full", "1");
}
