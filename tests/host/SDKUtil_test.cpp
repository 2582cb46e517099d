// The facade: requests, where each answer goes, coin packs, advert gating and analytics.
#include "host/SDKUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "HostTestSupport.h"
#include "host/CPPNativeCallHandler.h"
#include "host/SubstituteHost.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "shell/PlayerState.h"
#include "shell/SaveTrouble.h"

namespace {

using hosttest::BridgeTest;
using hosttest::buyRequestMessage;
using hosttest::payMessage;

// A screen of the kind that asks the host: a layer with the three answer handlers.
class AskingScreen : public platform::Layer, public HostAsker {
public:
    static AskingScreen* create() { return platform::createNode<AskingScreen>(); }
    // The handlers write their arguments as text into one shared list, so a single comparison
    // shows the order, the number and the values of the answers: result 1 becomes "video 1", and
    // 1600 coins with result 1 become "buy 1600 1".
    void showadResult(int result) { heard.push_back("video " + std::to_string(result)); }
    bool hasAdReturn(int result) {
        heard.push_back("ready " + std::to_string(result));
        return true;
    }
    bool BuyProductResult(int coins, int result) {
        heard.push_back("buy " + std::to_string(coins) + " " + std::to_string(result));
        return true;
    }
    std::vector<std::string> heard;
};

// A dialog base whose video handler a derived dialog overrides.
class VideoDialog : public platform::Layer, public HostAsker {
public:
    virtual void showadResult(int result) { heard.push_back("base " + std::to_string(result)); }
    std::vector<std::string> heard;
};
class SpinDialog : public VideoDialog {
public:
    static SpinDialog* create() { return platform::createNode<SpinDialog>(); }
    void showadResult(int result) override { heard.push_back("spin " + std::to_string(result)); }
};

// Names video_coin whatever the test asked for. The spin tests use it too, and their one waiting
// video still gets the answer; tests where the kind decides who is answered use videoAnswerFor.
std::string videoAnswer(int resultCode) {
    return SubstituteHost::answerText("VideoCallBack", resultCode, "video_coin", 0, false);
}
std::string readyAnswer(int resultCode) {
    return SubstituteHost::answerText("hasReward", resultCode, "video_coin", 0, false);
}
std::string buyAnswer(int resultCode, int productId) {
    return SubstituteHost::answerText("BuyCallBack", resultCode, "", productId, true);
}

// Adds a recording audio backend, a music switch and an open stage to the bridge fixture. The base
// set-up goes first, so the recording transport is in place before the facade exists, and the base
// tear-down goes last.
class SDKUtilTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        platform::KeyValueStore::useMemoryBackend();
        // The function reads the field at each call, so a test can change musicOn long after the
        // set-up. It holds a pointer to this fixture, which is why stage.close() has to replace it
        // before the fixture goes away.
        SDKUtil::setMusicEnabledSource([this] { return musicOn; });
        auto audio = std::make_unique<platform::RecordingAudioBackend>();
        this->audio = audio.get();
        platform::Audio::setBackend(std::move(audio));
        stage.open();
        scene = stage.scene;
        sdk = stage.sdk.get();
    }
    void TearDown() override {
        stage.close();
        BridgeTest::TearDown();
    }
    // The screen must hang in the running scene, since an answer for a screen outside it is
    // dropped. A test that removes its screen and reads it afterwards has to hold it in a RefPtr.
    AskingScreen* openScreen() {
        auto* screen = AskingScreen::create();
        scene->addChild(screen);
        return screen;
    }

    bool musicOn = false;
    platform::RecordingAudioBackend* audio = nullptr;
    hosttest::FacadeStage stage;
    platform::Scene* scene = nullptr;
    SDKUtil* sdk = nullptr;
};

// One request of each kind, checked as the exact text that leaves the bridge. The event code need
// not be the enum name: video_pause_moves goes out as video_moves, while video_spin keeps its
// name.
TEST_F(SDKUtilTest, RequestsSendTheirMessages) {
    auto* screen = openScreen();
    sdk->playVideo(screen, &AskingScreen::showadResult, VideoType::video_pause_moves);
    sdk->hasVideo(screen, &AskingScreen::hasAdReturn, VideoType::video_spin);
    sdk->buyCoin(screen, &AskingScreen::BuyProductResult, 1003);
    ASSERT_EQ(sent().size(), 3u);
    EXPECT_EQ(
        sent()[0],
        R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"Video","eventcode":"video_moves","to_be_called":"VideoCallBack"}})");
    EXPECT_EQ(
        sent()[1],
        R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"Reward","eventcode":"video_spin","to_be_called":"hasReward"}})");
    EXPECT_EQ(sent()[2], buyRequestMessage(1003));
    // The ready question and the purchase came after the video, yet neither ends it nor changes
    // its kind: hasVideo asked about video_spin and the current kind is still video_pause_moves.
    EXPECT_TRUE(sdk->isVideoInProgress());
    EXPECT_EQ(sdk->currentVideoKind(), VideoType::video_pause_moves);
}

TEST_F(SDKUtilTest, AHandlerDeclaredInABaseDialogReachesTheOverrideOfTheAskingDialog) {
    auto* spin = SpinDialog::create();
    scene->addChild(spin);
    // The handler is given as a pointer to the base member. Calling a virtual member through such
    // a pointer picks the override of the actual object, so the dialog hears "spin 1" and not
    // "base 1".
    sdk->playVideo(spin, &VideoDialog::showadResult, VideoType::video_spin);
    CPPNativeCallHandler(videoAnswer(1));
    EXPECT_EQ(spin->heard, std::vector<std::string>{"spin 1"});
}

// The product id is 1000 plus the index in the table: pack 3 is product 1003 and grants 37000
// coins. A fresh screen and a cleared message list for each pack leave exactly one heard entry,
// the request as message 0 and the payment report as message 1.
TEST_F(SDKUtilTest, EveryCoinPackGrantsItsCoinsToTheBuyerThenReportsThePayment) {
    const int granted[] = {1600, 8000, 19000, 37000, 98000, 201000};
    for (int pack = 0; pack < 6; ++pack) {
        auto* screen = openScreen();
        transport->sent.clear();
        sdk->buyCoin(screen, &AskingScreen::BuyProductResult, 1000 + pack);
        CPPNativeCallHandler(buyAnswer(1, 1000 + pack));
        EXPECT_EQ(screen->heard, std::vector<std::string>{"buy " + std::to_string(granted[pack]) + " 1"});
        ASSERT_EQ(sent().size(), 2u);
        EXPECT_EQ(sent()[1], payMessage(1000 + pack));
    }
}

// With the shop gone, the purchase is credited in two places: the stored coins and the running
// count g_nCoin. The two need not agree beforehand, and each is raised from its own value.
TEST_F(SDKUtilTest, APurchaseWhoseShopHasGoneRaisesTheStoredCoinsFromFiftyWhenAbsent) {
    auto memory = std::make_unique<platform::MemoryStore>();
    platform::MemoryStore* store = memory.get();
    platform::KeyValueStore::setInstance(std::move(memory));
    g_nCoin = 300;
    // The asker lives only inside the lambda, so it is destroyed on return, after the request was
    // made and before its answer comes. The empty handler is therefore not what receives the
    // coins.
    auto buyAndLeave = [&](int productId) {
        HostAsker shop;
        sdk->buyCoin(
            shop, [](int, int) {}, productId);
    };
    buyAndLeave(1003);
    CPPNativeCallHandler(buyAnswer(1, 1003));
    // An absent "coin" key counts as 50, giving 37050, while a -1 here would show a key that was
    // never written.
    EXPECT_EQ(store->getIntegerForKey("coin", -1), 50 + 37000);
    EXPECT_EQ(store->flushCount(), 1);  // a paid purchase is saved at once
    EXPECT_EQ(g_nCoin, 300 + 37000);    // the next save must not wipe the purchase out
    EXPECT_EQ(sent().back(), payMessage(1003));

    // With the key present its own value is the base: 1234 + 1600 = 2834, without the 50.
    store->setIntegerForKey("coin", 1234);
    buyAndLeave(1000);
    CPPNativeCallHandler(buyAnswer(1, 1000));
    EXPECT_EQ(store->getIntegerForKey("coin", -1), 1234 + 1600);
}

TEST_F(SDKUtilTest, APurchaseWhoseShopHasGoneAndCannotBeSavedIsReportedAndKeptForTheRetry) {
    auto memory = std::make_unique<platform::MemoryStore>();
    platform::MemoryStore* store = memory.get();
    platform::KeyValueStore::setInstance(std::move(memory));
    // Save trouble is state shared beyond this test: it is cleared here so that a failure seen
    // below comes from this purchase, and again at the end so that later tests start without it.
    resetSaveTrouble();
    store->setFlushFails(true);  // a full disk
    g_nCoin = 300;
    {
        HostAsker shop;
        sdk->buyCoin(
            shop, [](int, int) {}, 1003);
    }
    CPPNativeCallHandler(buyAnswer(1, 1003));
    EXPECT_TRUE(savesFailing());      // the player is told, and the save is tried again
    EXPECT_EQ(g_nCoin, 300 + 37000);  // what the retry writes
    resetSaveTrouble();
}

TEST_F(SDKUtilTest, EachPurchaseAskedIsHonouredOnceWhateverTheHostRepeats) {
    auto* shop = openScreen();
    g_nCoin = 10;
    {
        // Nothing asked: a success answer, however often it comes, grants nothing.
        platform::LogCapture log;
        for (int i = 0; i < 3; ++i) CPPNativeCallHandler(buyAnswer(1, 1005));
        EXPECT_TRUE(log.contains("matches no request"));
    }
    EXPECT_EQ(g_nCoin, 10);
    EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("coin", -1), -1);
    EXPECT_TRUE(sent().empty());

    // One purchase asked, its answer sent three times: one grant, one payment report.
    sdk->buyCoin(shop, &AskingScreen::BuyProductResult, 1005);
    for (int i = 0; i < 3; ++i) CPPNativeCallHandler(buyAnswer(1, 1005));
    EXPECT_EQ(shop->heard, std::vector<std::string>{"buy 201000 1"});
    EXPECT_EQ(std::count(sent().begin(), sent().end(), payMessage(1005)), 1);

    // Two asked, three answered; an answer for another pack pays nothing; a failure also
    // ends the purchase it answers.
    shop->heard.clear();
    // Waiting now: 1003 twice and 1001 once. The success for 1002 matches none of them, the
    // failure uses up 1001, so the success for 1001 right after finds nothing, and of the three
    // successes for 1003 two are paid and the third is ignored.
    sdk->buyCoin(shop, &AskingScreen::BuyProductResult, 1003);
    sdk->buyCoin(shop, &AskingScreen::BuyProductResult, 1003);
    sdk->buyCoin(shop, &AskingScreen::BuyProductResult, 1001);
    CPPNativeCallHandler(buyAnswer(1, 1002));
    CPPNativeCallHandler(buyAnswer(0, 1001));
    CPPNativeCallHandler(buyAnswer(1, 1001));
    for (int i = 0; i < 3; ++i) CPPNativeCallHandler(buyAnswer(1, 1003));
    EXPECT_EQ(shop->heard, (std::vector<std::string>{"buy 37000 1", "buy 37000 1"}));
    EXPECT_EQ(g_nCoin, 10);  // the shop adds what it hears; nothing went round it
}

TEST_F(SDKUtilTest, AFailedOrUnknownPurchaseGrantsNothingAndReportsNothing) {
    auto* screen = openScreen();
    g_nCoin = 10;
    sdk->buyCoin(screen, &AskingScreen::BuyProductResult, 1003);
    transport->sent.clear();
    // The first failure ends the purchase asked above; the later answers come with nothing
    // waiting. The ids 999 and 1006 lie just outside the range 1000 to 1005, and -2147483647 - 1
    // is the smallest int, from which subtracting the first product id would overflow.
    struct Case {
        std::string answer;
        const char* logged;
    } cases[] = {
        {buyAnswer(0, 1003), "fail"},
        {buyAnswer(-1, 1003), "fail"},
        {buyAnswer(1, 1006), "unknown product 1006"},
        {buyAnswer(1, 999), "unknown product 999"},
        {buyAnswer(1, -2147483647 - 1), "unknown product"},
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        CPPNativeCallHandler(c.answer);
        EXPECT_TRUE(log.contains(c.logged)) << c.answer;
    }
    EXPECT_TRUE(screen->heard.empty());
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(g_nCoin, 10);
    EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("coin", -1), -1);
}

TEST_F(SDKUtilTest, AdvertsWaitUntilALevelAboveFiveIsUnlocked) {
    auto* store = platform::KeyValueStore::getInstance();
    // The limit lies between 5 and 6, so both sides are tested. With -1 the key is left unset, and
    // the adverts stay held back as they do for level 1.
    struct Case {
        int available;  // -1: key absent
        bool sent;
    } cases[] = {{-1, false}, {1, false}, {5, false}, {6, true}, {200, true}};
    for (const auto& c : cases) {
        platform::KeyValueStore::useMemoryBackend();
        // Fetched again because the line before sets up an empty store, so no level is left over
        // from the previous case.
        store = platform::KeyValueStore::getInstance();
        if (c.available >= 0) store->setIntegerForKey("AvailableLevelIndex", c.available);
        transport->sent.clear();
        sdk->addInterstitialEvent(InterstitialType::inters_spin);
        sdk->addBannerEvent(BannerType::Banner_Pause);
        sdk->addNativeEvent(NativeADType::Native_Exit);
        if (!c.sent) {
            EXPECT_TRUE(sent().empty()) << c.available;
            continue;
        }
        ASSERT_EQ(sent().size(), 3u);
        EXPECT_EQ(
            sent()[0],
            R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"Interstitial","eventcode":"inters_spin"}})");
        EXPECT_EQ(
            sent()[1],
            R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"Banner","eventcode":"Banner_Pause"}})");
        EXPECT_EQ(
            sent()[2],
            R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"Native","eventcode":"Native_Exit"}})");
    }
}

std::string videoAnswerFor(const char* kind, int resultCode) {
    return SubstituteHost::answerText("VideoCallBack", resultCode, kind, 0, false);
}

TEST_F(SDKUtilTest, ASecondVideoWhileOneIsPlayingIsStillSentAndEachAnswerReachesItsOwnAsker) {
    auto* first = openScreen();
    auto* second = openScreen();
    sdk->playVideo(first, &AskingScreen::showadResult, VideoType::video_coin);
    {
        platform::LogCapture log;
        sdk->playVideo(second, &AskingScreen::showadResult, VideoType::video_life);
        EXPECT_TRUE(log.contains("this is already play!"));
    }
    EXPECT_EQ(sent().size(), 2u);
    CPPNativeCallHandler(videoAnswerFor("video_coin", 1));
    EXPECT_EQ(first->heard, std::vector<std::string>{"video 1"});
    EXPECT_TRUE(second->heard.empty());
    // The first answer clears the progress state although the video_life request still waits. That
    // state therefore does not tell whether more answers are to come, and the next answer still
    // finds its asker.
    EXPECT_FALSE(sdk->isVideoInProgress());
    CPPNativeCallHandler(videoAnswerFor("video_life", 0));
    EXPECT_EQ(first->heard, std::vector<std::string>{"video 1"});
    EXPECT_EQ(second->heard, std::vector<std::string>{"video 0"});
}

// Two screens ask in a row; the host answers in turn, or names the kind it answers.
TEST_F(SDKUtilTest, TwoVideosAskedInARowAreEachAnsweredToTheirOwnAsker) {
    // Which request an answer takes: equal kinds go oldest first, different kinds by the name in
    // the answer. In the last case the text has neither kind nor result code, so the first screen
    // hears "video 0", and the video_life answer then gives the second "video 1".
    struct Case {
        VideoType firstKind, secondKind;
        std::vector<std::string> answers;  // in the order the host sends them
        const char *firstHears, *secondHears;
    } cases[] = {
        {VideoType::video_spin,
         VideoType::video_spin,
         {videoAnswerFor("video_spin", 1), videoAnswerFor("video_spin", 0)},
         "video 1",
         "video 0"},
        {VideoType::video_coin,
         VideoType::video_life,
         {videoAnswerFor("video_life", 1), videoAnswerFor("video_coin", 0)},
         "video 0",
         "video 1"},
        // An answer that names no kind answers the oldest video asked.
        {VideoType::video_coin,
         VideoType::video_life,
         {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack"})",
          videoAnswerFor("video_life", 1)},
         "video 0",
         "video 1"},
    };
    for (const Case& c : cases) {
        auto* first = openScreen();
        auto* second = openScreen();
        sdk->playVideo(first, &AskingScreen::showadResult, c.firstKind);
        sdk->playVideo(second, &AskingScreen::showadResult, c.secondKind);
        for (const std::string& answer : c.answers) CPPNativeCallHandler(answer);
        EXPECT_EQ(first->heard, std::vector<std::string>{c.firstHears}) << c.answers[0];
        EXPECT_EQ(second->heard, std::vector<std::string>{c.secondHears}) << c.answers[0];
    }
}

// A video the host never answered, whose screen has since closed, does not take the answer
// of a video asked after it.
TEST_F(SDKUtilTest, AnUnansweredVideoOfAClosedScreenDoesNotTakeTheNextVideosAnswer) {
    auto* gone = openScreen();
    sdk->playVideo(gone, &AskingScreen::showadResult, VideoType::video_spin);
    gone->leaveHost();  // the screen closed; its video was never answered
    auto* next = openScreen();
    // The same kind on purpose: by the oldest-first rule the closed screen's request would take
    // this answer if leaving the host had not put it out of the running.
    sdk->playVideo(next, &AskingScreen::showadResult, VideoType::video_spin);
    CPPNativeCallHandler(videoAnswerFor("video_spin", 1));
    EXPECT_TRUE(gone->heard.empty());
    EXPECT_EQ(next->heard, std::vector<std::string>{"video 1"});
}

TEST_F(SDKUtilTest, AVideoAnswerRewardsItsAskerOnceAndAnAnswerNobodyWaitsForGrantsNothing) {
    auto* first = openScreen();
    auto* second = openScreen();
    sdk->playVideo(first, &AskingScreen::showadResult, VideoType::video_coin);
    sdk->playVideo(second, &AskingScreen::showadResult, VideoType::video_coin);
    CPPNativeCallHandler(videoAnswer(1));
    CPPNativeCallHandler(videoAnswer(1));
    platform::LogCapture log;
    CPPNativeCallHandler(videoAnswer(1));
    EXPECT_TRUE(log.contains("matches no request"));
    EXPECT_EQ(first->heard, std::vector<std::string>{"video 1"});
    EXPECT_EQ(second->heard, std::vector<std::string>{"video 1"});

    // Never asked at all: nobody hears, and it is logged.
    platform::LogCapture stray;
    CPPNativeCallHandler(videoAnswer(1));
    CPPNativeCallHandler(readyAnswer(1));
    EXPECT_TRUE(stray.contains("host video answer"));
    EXPECT_TRUE(stray.contains("host video-ready answer"));
    EXPECT_EQ(second->heard, std::vector<std::string>{"video 1"});
}

// Code 1 is the success. Here 0, 2 and a missing code all reach the handler as 0, so the screen
// gets a plain yes or no instead of the host's own number.
TEST_F(SDKUtilTest, AVideoThatIsNotASuccessReachesTheAskerAsZero) {
    struct Case {
        std::string answer;
        const char* heard;
    } cases[] = {
        {videoAnswer(1), "video 1"},
        {videoAnswer(0), "video 0"},
        {videoAnswer(2), "video 0"},
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack"})", "video 0"},
    };
    for (const auto& c : cases) {
        auto* screen = openScreen();
        sdk->playVideo(screen, &AskingScreen::showadResult, VideoType::video_coin);
        CPPNativeCallHandler(c.answer);
        EXPECT_EQ(screen->heard, std::vector<std::string>{c.heard}) << c.answer;
    }
}

// A ready answer differs from a video answer in two ways: the code 7 arrives as 7, and the one
// question hears both answers, so the first does not use it up.
TEST_F(SDKUtilTest, AReadyAnswerPassesItsResultUnchangedAndClearsTheVideoInProgress) {
    auto* screen = openScreen();
    sdk->playVideo(screen, &AskingScreen::showadResult, VideoType::video_coin);
    sdk->hasVideo(screen, &AskingScreen::hasAdReturn, VideoType::video_coin);
    platform::LogCapture log;
    CPPNativeCallHandler(readyAnswer(7));
    CPPNativeCallHandler(readyAnswer(1));
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"ready 7", "ready 1"}));
    EXPECT_TRUE(log.contains("===================getRewardResult"));
    // No video answer came; the ready answers alone cleared the state.
    EXPECT_FALSE(sdk->isVideoInProgress());
}

// All three requests wait at the same time on different screens, so an answer given to the wrong
// handler would show up as an extra entry in another screen's list.
TEST_F(SDKUtilTest, EachKindOfAnswerGoesOnlyToTheScreenThatMadeThatKindOfRequest) {
    auto* watcher = openScreen();  // plays a video
    auto* poller = openScreen();   // keeps asking whether a video is ready
    auto* shop = openScreen();     // buys coins
    sdk->playVideo(watcher, &AskingScreen::showadResult, VideoType::video_spin);
    sdk->buyCoin(shop, &AskingScreen::BuyProductResult, 1001);
    sdk->hasVideo(poller, &AskingScreen::hasAdReturn, VideoType::video_spin);
    CPPNativeCallHandler(videoAnswer(1));
    CPPNativeCallHandler(buyAnswer(1, 1001));
    CPPNativeCallHandler(readyAnswer(1));
    EXPECT_EQ(watcher->heard, std::vector<std::string>{"video 1"});
    EXPECT_EQ(shop->heard, std::vector<std::string>{"buy 8000 1"});
    EXPECT_EQ(poller->heard, std::vector<std::string>{"ready 1"});
}

TEST_F(SDKUtilTest, AnAnswerAfterItsScreenClosedReachesNobody) {
    // A screen can stop listening in two ways, and each is enough by itself: taken out of the
    // scene without a call to leaveHost(), or leaving the host while still in the scene.
    enum class Leave { RemovedFromScene, LeftTheHost };
    for (Leave how : {Leave::RemovedFromScene, Leave::LeftTheHost}) {
        platform::RefPtr<AskingScreen> screen = openScreen();  // kept alive to see what it hears
        sdk->playVideo(screen.get(), &AskingScreen::showadResult, VideoType::video_gift);
        sdk->hasVideo(screen.get(), &AskingScreen::hasAdReturn, VideoType::video_gift);
        if (how == Leave::RemovedFromScene)
            screen->removeFromParent();
        else
            screen->leaveHost();
        platform::LogCapture log;
        CPPNativeCallHandler(videoAnswer(1));
        CPPNativeCallHandler(readyAnswer(1));
        EXPECT_TRUE(screen->heard.empty());
        EXPECT_TRUE(log.contains("host answer dropped")) << static_cast<int>(how);
    }
}

TEST_F(SDKUtilTest, AnAnswerAfterItsAskerWasDestroyedReachesNobodyAndAPurchaseIsStillCredited) {
    std::vector<std::string> heard;
    g_nCoin = 0;
    {
        HostAsker asker;
        sdk->playVideo(
            asker, [&](int r) { heard.push_back("video"); }, VideoType::video_coin);
        sdk->buyCoin(
            asker, [&](int coins, int r) { heard.push_back("buy"); }, 1002);
    }
    platform::LogCapture log;
    CPPNativeCallHandler(videoAnswer(1));
    CPPNativeCallHandler(buyAnswer(1, 1002));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.contains("host answer dropped"));
    EXPECT_EQ(g_nCoin, 19000);
    // The count and the store start from different values: 0 + 19000 above, 50 + 19000 here for
    // the absent key.
    EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("coin", -1), 50 + 19000);
    EXPECT_EQ(sent().back(), payMessage(1002));
}

// Being alive is not enough to receive coins: the RefPtr keeps the shop, but off the scene it
// counts as gone, and the 8000 are credited without it. A shop still in the scene hears the coins
// instead, and g_nCoin is left to it.
TEST_F(SDKUtilTest, APurchasePaidAfterItsShopLeftTheSceneIsCreditedNotLost) {
    platform::RefPtr<AskingScreen> shop = openScreen();  // closed, but something still holds it
    g_nCoin = 5;
    sdk->buyCoin(shop.get(), &AskingScreen::BuyProductResult, 1001);
    shop->removeFromParent();
    CPPNativeCallHandler(buyAnswer(1, 1001));
    EXPECT_TRUE(shop->heard.empty());
    EXPECT_EQ(g_nCoin, 5 + 8000);
    EXPECT_EQ(platform::KeyValueStore::getInstance()->getIntegerForKey("coin", -1), 50 + 8000);
    EXPECT_EQ(sent().back(), payMessage(1001));
}

TEST_F(SDKUtilTest, AHandlerThatAsksAgainWhileAnsweredGetsOnlyItsOwnAnswer) {
    HostAsker asker;
    std::vector<int> heard;
    // The function captures itself by reference to ask again from inside its own call. The first
    // answer, 1, makes the list one long and starts a second request, which must not be served by
    // the answer being handled; the second answer, 0, makes it two long and ends the chain.
    std::function<void(int)> again = [&](int r) {
        heard.push_back(r);
        if (heard.size() == 1) sdk->playVideo(asker, again, VideoType::video_coin);
    };
    sdk->playVideo(asker, again, VideoType::video_coin);
    CPPNativeCallHandler(videoAnswer(1));
    CPPNativeCallHandler(videoAnswer(0));
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
}

// The answer is 0 on purpose: music has to come back after a failed video as well. The calls are
// cleared in each round, so with music on the list is exactly pause then resume, and with it off
// it stays empty.
TEST_F(SDKUtilTest, MusicPausesForAVideoAndResumesWithItsAnswerOnlyWhenMusicIsOn) {
    for (bool on : {true, false}) {
        musicOn = on;
        audio->clear();
        HostAsker asker;
        sdk->playVideo(
            asker, [](int) {}, VideoType::video_coin);
        CPPNativeCallHandler(videoAnswer(0));
        std::vector<std::string> expected;
        if (on) expected = {"pauseMusic", "resumeMusic"};
        EXPECT_EQ(audio->calls(), expected) << on;
    }
}

// These calls are static and take no handler, so no screen is opened. Operations with no argument
// report the info "1"; the others report their number in decimal, negative values included, as
// with -1.
TEST_F(SDKUtilTest, AnalyticsOperationsSendTheirEventAndInfo) {
    struct Case {
        std::function<void()> call;
        const char* eventcode;
        const char* info;
    } cases[] = {
        {[] { SDKUtil::setLevelBegin(12); }, "start_level", "12"},
        {[] { SDKUtil::setLevelSus(3); }, "finish_level", "3"},
        {[] { SDKUtil::setLevelFail(200); }, "fail_level", "200"},
        {[] { SDKUtil::setBuyBooster(6); }, "pay_booster", "6"},
        {[] { SDKUtil::setUseBooster(-1); }, "use", "-1"},
        {[] { SDKUtil::setAdForCoin(); }, "ad_coin", "1"},
        {[] { SDKUtil::setAdForGift(); }, "ad_gift", "1"},
        {[] { SDKUtil::setAdForLife(); }, "ad_life", "1"},
        {[] { SDKUtil::setAdForRelive(); }, "ad_relive", "1"},
        {[] { SDKUtil::setAdForSpin(); }, "ad_spin", "1"},
        {[] { SDKUtil::setAdForMove(); }, "ad_move", "1"},
        {[] { SDKUtil::setSpinCount(); }, "pay_spin", "1"},
        {[] { SDKUtil::setSpinBoosterCount(4); }, "spin_booster", "4"},
        {[] { SDKUtil::setSpinCoinCount(150); }, "spin_coin", "150"},
        {[] { SDKUtil::loadingOver(); }, "remove_pic", "1"},
        {[] { SDKUtil::pushFullLife(); }, "push_full", "1"},
    };
    for (const auto& c : cases) {
        transport->sent.clear();
        c.call();
        ASSERT_EQ(sent().size(), 1u) << c.eventcode;
        EXPECT_EQ(
            sent()[0],
            std::string(
                R"({"calling_method_name":"userActions","calling_method_params":{"to_group":"User_Group","eventcode":")") +
                c.eventcode + R"(","info":")" + c.info + R"("}})");
    }
}

TEST_F(SDKUtilTest, HomeScreenLinksGoOutAsADmengActions) {
    SDKUtil::goodTalkVect(42);
    SDKUtil::onMoreGamesOut();
    SDKUtil::exitGame();
    // In the order of the calls above, because the loop pairs them by index. The argument 42
    // appears nowhere in the message, which ends after the event code.
    const char* codes[] = {"RATE", "MORE", "EXIT"};
    ASSERT_EQ(sent().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            sent()[i],
            std::string(
                R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"ADmeng","eventcode":")") +
                codes[i] + R"("}})");
    EXPECT_TRUE(SDKUtil::isNETWork());
}

}  // namespace
