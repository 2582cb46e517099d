// The desktop's stand-in host: its answers per mode, their timing in game frames, its log
// file and its overlays.
#include "host/SubstituteHost.h"

#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "host/HostOverlay.h"
#include "host/SDKUtil.h"
#include "platform/Director.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

namespace {

class SubstituteHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDKUtil::setMusicEnabledSource([] { return false; });
        stage.open();
        scene = stage.scene;
        // The stage owns the facade; this pointer is borrowed and dangles once TearDown resets
        // stage.sdk.
        sdk = stage.sdk.get();
    }
    void TearDown() override {
        // The facade goes before the host it talks to, and the bridge's static transport is
        // cleared so that it does not carry over into the next test.
        stage.sdk.reset();
        host.reset();
        BridgeHelper::setTransport(nullptr);
        stage.close();
    }
    void install(HostOptions::Mode mode, float delay, bool presenter = false, const std::string& log = {}) {
        HostOptions options;
        options.mode = mode;
        options.delaySeconds = delay;
        options.presenter = presenter;
        options.logPath = log;
        host = SubstituteHost::install(options);
    }
    void step(int frames) { platform::Director::getInstance()->stepFrames(frames); }

    hosttest::FacadeStage stage;
    platform::Scene* scene = nullptr;
    SDKUtil* sdk = nullptr;
    std::shared_ptr<SubstituteHost> host;
    HostAsker asker;
    std::vector<std::string> heard;
};

// 0.25 s is 15 frames, so 120 frames leave ample time for a late or second answer to show. An
// empty expected list means that the callback must not run at all. The count of pending answers
// must be 0 in mode Never too, so a request left unanswered may not stay queued.
TEST_F(SubstituteHostTest, EachModeAnswersEachRequestAsTheHostWould) {
    using Mode = HostOptions::Mode;
    struct Case {
        Mode mode;
        const char* request;
        std::vector<std::string> heard;
    } cases[] = {
        {Mode::Succeed, "video", {"video 1"}},
        {Mode::Fail, "video", {"video 0"}},
        {Mode::Never, "video", {}},
        {Mode::Succeed, "reward", {"ready 1"}},
        {Mode::Fail, "reward", {"ready 0"}},
        {Mode::Never, "reward", {}},
        {Mode::Succeed, "buy", {"buy 98000 1"}},
        {Mode::Fail, "buy", {}},  // a failed purchase only logs
        {Mode::Never, "buy", {}},
    };
    for (const auto& c : cases) {
        install(c.mode, 0.25f);
        heard.clear();
        std::string request = c.request;
        if (request == "video")
            sdk->playVideo(
                asker, [&](int r) { heard.push_back("video " + std::to_string(r)); }, VideoType::video_life);
        if (request == "reward")
            sdk->hasVideo(
                asker, [&](int r) { heard.push_back("ready " + std::to_string(r)); }, VideoType::video_life);
        if (request == "buy")
            sdk->buyCoin(
                asker,
                [&](int coins, int r) {
                    heard.push_back("buy " + std::to_string(coins) + " " + std::to_string(r));
                },
                1004);
        EXPECT_TRUE(heard.empty()) << "the host never answers inside the request";
        step(120);
        EXPECT_EQ(heard, c.heard) << modeName(c.mode) << " " << c.request;
        EXPECT_EQ(host->pendingAnswers(), 0);
    }
}

// An answer is due on frame delay * 60, but not before the first frame: 0 s and 1/60 s both answer
// on frame 1, 0.5 s on frame 30 and 2 s on frame 120.
TEST_F(SubstituteHostTest, TheAnswerComesOnTheFrameItsDelayEnds) {
    struct Case {
        float delay;
        int framesBefore;  // frames that pass with no answer
    } cases[] = {{0.f, 0}, {1.f / 60.f, 0}, {0.5f, 29}, {2.f, 119}};
    for (const auto& c : cases) {
        install(HostOptions::Mode::Succeed, c.delay);
        heard.clear();
        sdk->playVideo(
            asker, [&](int r) { heard.push_back("video"); }, VideoType::video_coin);
        // For the first two cases this steps no frames, so the check below proves that even a zero
        // delay does not answer inside the request.
        step(c.framesBefore);
        EXPECT_TRUE(heard.empty()) << c.delay;
        step(1);
        EXPECT_EQ(heard.size(), 1u) << c.delay;
    }
}

// One level message and three ad actions make four. The counts are read without stepping a frame,
// because a zero-delay answer would still be pending at this point.
TEST_F(SubstituteHostTest, MessagesThatExpectNoAnswerGetNone) {
    install(HostOptions::Mode::Succeed, 0);
    SDKUtil::setLevelBegin(3);
    SDKApi::sendAdActionOpt("Interstitial", "inters_win1");
    SDKApi::sendAdActionOpt("ADmeng", "RATE");
    SDKApi::sendAdActionOpt("Load_Banner", "Banner_Map");
    EXPECT_EQ(host->messagesReceived(), 4);
    EXPECT_EQ(host->pendingAnswers(), 0);
}

// The last argument picks the sku's form: true writes the number 1003 without quotes, false writes
// the text "video_gift" in quotes. The texts are compared whole, so the order of the keys counts
// as well.
TEST_F(SubstituteHostTest, TheAnswerHasTheShapeOfARealHostAnswer) {
    EXPECT_EQ(
        SubstituteHost::answerText("BuyCallBack", 1, "", 1003, true),
        R"({"to_group":"Ads_Group","calling_method_name":"BuyCallBack","calling_method_params":{"BuyCallBack":{"resultCode":1,"sku":1003}}})");
    EXPECT_EQ(
        SubstituteHost::answerText("VideoCallBack", 0, "video_gift", 0, false),
        R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":{"VideoCallBack":{"resultCode":0,"sku":"video_gift"}}})");
}

TEST_F(SubstituteHostTest, TheHostLogHoldsEveryOutgoingMessageOneLineEach) {
    const std::string path = ::testing::TempDir() + "/substitute_host_log.jsonl";
    install(HostOptions::Mode::Succeed, 0, false, path);
    sdk->buyCoin(
        asker, [](int, int) {}, 1003);
    // The step has to come before setLevelFail, or the payment line would land after the
    // fail_level line.
    step(1);  // the answer makes the game report the payment
    SDKUtil::setLevelFail(7);
    EXPECT_EQ(
        hosttest::readLines(path),
        (std::vector<std::string>{
            hosttest::buyRequestMessage(1003),
            hosttest::payMessage(1003),
            R"({"calling_method_name":"userActions","calling_method_params":{"to_group":"User_Group","eventcode":"fail_level","info":"7"}})",
        }));
}

TEST_F(SubstituteHostTest, AHostLogThatCannotBeWrittenIsReportedAndTheHostStillAnswers) {
    // The capture must exist before install, which is where the failed opening of the log is
    // reported.
    platform::LogCapture log;
    install(HostOptions::Mode::Succeed, 0, false, ::testing::TempDir() + "/no/such/folder/host.jsonl");
    EXPECT_TRUE(log.contains("host log: cannot write"));
    sdk->playVideo(
        asker, [&](int r) { heard.push_back("video"); }, VideoType::video_coin);
    step(1);
    EXPECT_EQ(heard.size(), 1u);
}

// Gives null both when no child has the name and when the child is of another type. The pointer is
// borrowed from the scene, so tests look the overlay up again after a step that may have removed
// it.
HostOverlay* findOverlay(platform::Scene* scene) {
    return dynamic_cast<HostOverlay*>(scene->getChildByName("HostOverlay"));
}

// The 2 s delay is 120 frames: the text reads 2 at the start and 1 after 60 frames, the overlay
// still stands after 119, and frame 120 both removes it and delivers the answer.
TEST_F(SubstituteHostTest, WithThePresenterOnAVideoShowsACountdownOverlayUntilItsAnswer) {
    install(HostOptions::Mode::Succeed, 2.f, true);
    sdk->playVideo(
        asker, [&](int r) { heard.push_back("video"); }, VideoType::video_coin);
    HostOverlay* overlay = findOverlay(scene);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), HostOverlay::kZOrder);
    EXPECT_EQ(overlay->countdownText(), "2");
    step(60);
    EXPECT_EQ(overlay->countdownText(), "1");
    step(59);
    EXPECT_NE(findOverlay(scene), nullptr);
    EXPECT_TRUE(heard.empty());
    step(1);
    EXPECT_EQ(findOverlay(scene), nullptr);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SubstituteHostTest, WithThePresenterOnAPurchaseShowsItsProductAndCanBeDismissed) {
    install(HostOptions::Mode::Fail, 3.f, true);
    sdk->buyCoin(
        asker, [](int, int) {}, 1005);
    HostOverlay* overlay = findOverlay(scene);
    ASSERT_NE(overlay, nullptr);
    auto* title = dynamic_cast<platform::Label*>(overlay->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Store: product 1005 (201000 coins)");
    ASSERT_NE(overlay->getChildByName("menu"), nullptr);
    auto* ok = dynamic_cast<platform::MenuItemImage*>(overlay->getChildByName("menu")->getChildren().at(0));
    ASSERT_NE(ok, nullptr);
    // Activating the item stands in for a tap. The overlay must go at once, with no frame stepped,
    // although the 3 s delay has only begun; the 180 frames below then run that delay out.
    ok->activate();
    EXPECT_EQ(findOverlay(scene), nullptr);
    step(180);
    EXPECT_EQ(host->pendingAnswers(), 0);
}

// No step is needed before the check, since the presenter adds its overlay during the request
// itself.
TEST_F(SubstituteHostTest, WithoutThePresenterNothingIsShown) {
    install(HostOptions::Mode::Succeed, 1.f, false);
    sdk->playVideo(
        asker, [](int) {}, VideoType::video_coin);
    sdk->buyCoin(
        asker, [](int, int) {}, 1000);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
