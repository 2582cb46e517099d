// SDKUtil: the one object screens ask the host through.
//
// Requests that expect an answer keep the asker's weak handle (HostAsker) and handler per
// kind of request: each video asked waits in turn for its own answer (the host answers
// videos in the order they were asked; an answer naming a video kind goes to the oldest
// video of that kind still waiting), and each is answered once; a
// video-ready answer only to the latest ready asker; a purchase answer only to the latest
// buyer, and only for a purchase asked and not yet answered (each purchase is honoured
// once, whatever the host repeats). An answer that matches no waiting request grants
// nothing and is logged. An answer whose asker has left the scene or been destroyed reaches
// nobody and is logged; a paid purchase whose buyer has gone is still credited to the
// player's coins, so nothing is lost.
// Adverts are requested only once the player has unlocked a level above 5. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "host/HostAsker.h"
#include "host/SDKApi.h"
#include "platform/Node.h"

class SDKUtil : public SDKApi {
public:
    using VideoHandler = std::function<void(int result)>;                // 1: reward earned
    using ReadyHandler = std::function<void(int result)>;                // 1: a video is ready
    using PurchaseHandler = std::function<void(int coins, int result)>;  // result is 1

    // The game's instance, created on first use and never destroyed.
    static SDKUtil* getInstance();
    // The game uses getInstance(); tests build their own (one at a time).
    SDKUtil();

    // [SECTION] Requests answered later through the asker's handler
    void playVideo(HostAsker& asker, VideoHandler handler, VideoType kind);
    void hasVideo(HostAsker& asker, ReadyHandler handler, VideoType kind);
    void buyCoin(HostAsker& asker, PurchaseHandler handler, int productId);

    // Screen forms: `playVideo(this, &ShopLayer::showadResult, VideoType::video_spin)`. The
    // screen derives from HostAsker; a screen that is a node and is no longer in a running
    // scene when the answer comes is treated as gone.
    template <class T, class C, class R>
    void playVideo(T* screen, R (C::*handler)(int), VideoType kind) {
        playVideo(*screen, bindScreen(screen, handler), kind);
    }
    template <class T, class C, class R>
    void hasVideo(T* screen, R (C::*handler)(int), VideoType kind) {
        hasVideo(*screen, bindScreen(screen, handler), kind);
    }
    template <class T, class C, class R>
    void buyCoin(T* screen, R (C::*handler)(int, int), int productId) {
        askToBuy(*screen, bindScreen(screen, handler), productId, listeningCheck(screen));
    }

    // [SECTION] Adverts (sent only when the stored "AvailableLevelIndex" is above 5)
    void addInterstitialEvent(InterstitialType type) override;
    void addBannerEvent(BannerType type) override;
    void addNativeEvent(NativeADType type) override;
    static bool isNETWork() { return true; }

    // [SECTION] Home screen links
    static void goodTalkVect(int ignored);  // rating page
    static void onMoreGamesOut();           // more games
    static void exitGame();                 // leave the application

    // [SECTION] Analytics events
    static void setLevelBegin(int level);
    static void setLevelSus(int level);
    static void setLevelFail(int level);
    static void setBuyBooster(int n);
    static void setUseBooster(int n);
    static void setAdForCoin();
    static void setAdForGift();
    static void setAdForLife();
    static void setAdForRelive();
    static void setAdForSpin();
    static void setAdForMove();
    static void setSpinCount();
    static void setSpinBoosterCount(int n);
    static void setSpinCoinCount(int n);
    static void loadingOver();
    static void pushFullLife();

    // [SECTION] Answers (called by the bridge)
    void getVideoResult(const std::string& sku, int resultCode) override;
    void getBuyResult(int sku, int resultCode) override;
    void getRewardResult(const std::string& sku, int resultCode) override;

    bool isVideoInProgress() const { return m_videoInProgress; }
    VideoType currentVideoKind() const { return m_videoKind; }

    // Whether background music is on (the application's music switch). By default the
    // stored "BGM" switch, true when absent; the application hands in its live flag.
    static void setMusicEnabledSource(std::function<bool()> source);

private:
    // A handler together with the handle of the screen it belongs to.
    template <class Handler>
    struct Pending {
        std::weak_ptr<AnswerToken> asker;
        Handler handler;
        bool asked = false;  // a request of this kind was ever made
        // Whether the asker still listens though not destroyed (a screen still in its
        // scene); none: it listens while it lives. Called only while `asker` is alive.
        std::function<bool()> listening;
    };

    // A screen that is a node listens only while it is in a running scene.
    template <class T>
    static std::function<bool()> listeningCheck(T* screen) {
        if constexpr (std::is_base_of_v<platform::Node, T>)
            return [screen] { return screen->isRunning(); };
        else
            return {};
    }
    void askToBuy(HostAsker& asker, PurchaseHandler handler, int productId, std::function<bool()> listening);

    template <class T, class F>
    static auto bindScreen(T* screen, F handler) {
        static_assert(std::is_base_of_v<HostAsker, T>, "a screen that asks the host derives from HostAsker");
        static_assert(std::is_invocable_v<F, T*, int> || std::is_invocable_v<F, T*, int, int>,
                      "the handler must be a member function of the asking screen");
        return [screen, handler](auto... args) {
            if constexpr (std::is_base_of_v<platform::Node, T>) {
                if (!screen->isRunning()) {
                    logDroppedAnswer();
                    return;
                }
            }
            (screen->*handler)(args...);
        };
    }
    static void logDroppedAnswer();
    static void logUnmatchedAnswer(const char* kind, const std::string& sku);
    // The stored coins grow by a purchase no screen is waiting for.
    static void creditCoins(int coins);

    bool m_videoInProgress = false;
    // Videos asked and not yet answered, oldest first, with the wire name of each one's kind.
    std::deque<std::pair<std::string, Pending<VideoHandler>>> m_videos;
    Pending<ReadyHandler> m_ready;
    Pending<PurchaseHandler> m_purchase;
    std::map<int, int> m_purchasesAsked;  // product id -> purchases asked and not yet answered
    VideoType m_videoKind = VideoType::video_coin;
};
