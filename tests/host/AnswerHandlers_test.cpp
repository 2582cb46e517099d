// What the three answer handlers make of an answer's text, driven through the native entry.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "host/CPPNativeCallHandler.h"
#include "host/SDKApi.h"
#include "platform/Log.h"

namespace {

using hosttest::BridgeTest;

// A facade that only writes down the result calls it receives.
class RecordingApi : public SDKApi {
public:
    // The three overrides flatten each result call into one string of kind, sku and code, so a
    // single comparison checks all of them. An empty sku leaves two spaces in a row, which is why
    // the tables below expect "video  -1".
    void getVideoResult(const std::string& sku, int resultCode) override {
        calls.push_back("video " + sku + " " + std::to_string(resultCode));
    }
    // The sku of a purchase is a number, so its starting value is -1 and not an empty text: an
    // answer that could not be read shows up as "buy -1 -1".
    void getBuyResult(int sku, int resultCode) override {
        calls.push_back("buy " + std::to_string(sku) + " " + std::to_string(resultCode));
    }
    void getRewardResult(const std::string& sku, int resultCode) override {
        calls.push_back("reward " + sku + " " + std::to_string(resultCode));
    }
    std::vector<std::string> calls;
};

class AnswerHandlersTest : public BridgeTest {};

// Each text goes the whole way through the native entry: parsed once to find the handler, then
// read by the handler itself. A value of the wrong kind discards both values, not just the bad
// one: resultCode 1 with sku 4294967296 (2 to the power 32, too large for a 32-bit int) gives "buy
// -1 -1". Only a missing resultCode keeps the sku and counts as 0.
TEST_F(AnswerHandlersTest, EachAnswerEndsInItsResultCallWithWhatItCouldRead) {
    struct Case {
        const char* text;
        const char* call;     // the one result call expected
        const char* logLine;  // a line the handler logs
    } cases[] = {
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":{"VideoCallBack":{"resultCode":1,"sku":"video_coin"}}})",
         "video video_coin 1", "播放成功"},
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":{"VideoCallBack":{"resultCode":0,"sku":"video_life"}}})",
         "video video_life 0", "播放失败"},
        // The expected member is missing: starting values.
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":{"hasReward":{"resultCode":1,"sku":"video_coin"}}})",
         "video  -1", "播放失败"},
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack"})", "video  -1", "播放失败"},
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":"VideoCallBack"})",
         "video  -1", "播放失败"},
        // A result code that is not an integer, or a sku of the wrong kind: starting values.
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":{"VideoCallBack":{"resultCode":"1","sku":"video_coin"}}})",
         "video  -1", "播放失败"},
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":{"VideoCallBack":{"resultCode":1.0,"sku":"video_coin"}}})",
         "video  -1", "播放失败"},
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":{"VideoCallBack":{"resultCode":1,"sku":3}}})",
         "video  -1", "播放失败"},
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":{"VideoCallBack":{"resultCode":1}}})",
         "video  -1", "播放失败"},
        // No result code at all counts as a failure.
        {R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack","calling_method_params":{"VideoCallBack":{"sku":"video_gift"}}})",
         "video video_gift 0", "播放失败"},
        {R"({"to_group":"Ads_Group","calling_method_name":"BuyCallBack","calling_method_params":{"BuyCallBack":{"resultCode":1,"sku":1003}}})",
         "buy 1003 1", "购买成功"},
        {R"({"to_group":"Ads_Group","calling_method_name":"BuyCallBack","calling_method_params":{"BuyCallBack":{"resultCode":1,"sku":"1003"}}})",
         "buy -1 -1", "购买失败"},
        {R"({"to_group":"Ads_Group","calling_method_name":"BuyCallBack","calling_method_params":{"BuyCallBack":{"resultCode":1,"sku":4294967296}}})",
         "buy -1 -1", "购买失败"},
        {R"({"to_group":"Ads_Group","calling_method_name":"hasReward","calling_method_params":{"hasReward":{"resultCode":1,"sku":"video_spin"}}})",
         "reward video_spin 1", "播放成功"},
        {R"({"to_group":"Ads_Group","calling_method_name":"hasReward","calling_method_params":{"hasReward":{"resultCode":7,"sku":""}}})",
         "reward  7", "播放失败"},
    };
    // The facade registers its handlers while it is alive, so it has to exist before the first
    // text is dispatched. One facade serves all the cases.
    RecordingApi api;
    for (const auto& c : cases) {
        api.calls.clear();
        // A new capture for each case keeps a line logged by an earlier case from satisfying this
        // one.
        platform::LogCapture log;
        CPPNativeCallHandler(c.text);
        // Comparing with a list of one element checks the number of calls too: a handler that
        // reported twice would fail here.
        EXPECT_EQ(api.calls, std::vector<std::string>{c.call}) << c.text;
        EXPECT_TRUE(log.contains(c.logLine)) << c.text;
    }
}

// The handlers are called directly because the native entry drops text it cannot parse, so their
// own parse failure cannot be reached through it. Each must still make its result call with
// starting values, so that a waiting asker is not left without an answer.
TEST_F(AnswerHandlersTest, TextTheHandlerCannotParseIsLoggedAndStillReachesTheFacade) {
    RecordingApi api;
    struct Case {
        // The pointers name the base class's handlers, while the result calls they make are
        // virtual and land in the recording overrides.
        void (SDKApi::*handler)(const std::string&);
        const char* call;
        const char* logged;
    } cases[] = {
        {&SDKApi::VideoCallBack, "video  -1", "GetParseError "},
        {&SDKApi::BuyCallBack, "buy -1 -1", "GetParseError "},
        {&SDKApi::hasRewardCallBack, "reward  -1", "hasReward "},
    };
    for (const auto& c : cases) {
        api.calls.clear();
        platform::LogCapture log;
        (api.*c.handler)("{\"calling_method_params\":");
        EXPECT_EQ(api.calls, std::vector<std::string>{c.call});
        EXPECT_TRUE(log.contains(c.logged)) << c.call;
    }
}

TEST_F(AnswerHandlersTest, TheFacadeRegistersItsHandlersInOrderAndRemovesThemWhenGone) {
    {
        RecordingApi api;
        const auto& list = BridgeHelper::selectors();
        // This stops the test on a wrong size, because the lines below index the list and would
        // read past its end.
        ASSERT_EQ(list.size(), 3u);
        // Positions are checked, not just presence, since dispatch walks the list from the front
        // and takes the first match.
        EXPECT_EQ(list[0].name, "VideoCallBack");
        EXPECT_EQ(list[1].name, "BuyCallBack");
        EXPECT_EQ(list[2].name, "hasReward");
        for (const auto& node : list) EXPECT_EQ(node.group, "Ads_Group");
    }
    // The list outlives any one facade, so a handler left in it could later be run for an object
    // that no longer exists.
    EXPECT_TRUE(BridgeHelper::selectors().empty());
    // An answer with no facade alive is simply dropped.
    CPPNativeCallHandler(R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack"})");
}

}  // namespace
