// How an incoming answer finds its handler, and what happens to answers nobody takes.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "host/CPPNativeCallHandler.h"
#include "platform/Log.h"

namespace {

using hosttest::BridgeTest;

// The recorders capture the fixture itself, while the list they join is shared by all tests.
// BridgeTest clears Ads_Group, User_Group and Test_Group afterwards; a recorder added under any
// other group would stay behind and point at a destroyed fixture.
class BridgeDispatchTest : public BridgeTest {
protected:
    // Registers a handler that records which one was called with which text.
    void addRecorder(const std::string& group, const std::string& name, const std::string& label) {
        // The label is captured by copy because the reference parameter ends with this call, long
        // before the handler runs. A record reads "label:text", for example "first:{...}".
        BridgeHelper::AddSelector(group, name,
                                  [this, label](std::string text) { calls.push_back(label + ":" + text); });
    }
    std::vector<std::string> calls;
};

// The walk has to pass a handler with the right group but another name, stop at the first full
// match, and leave the later duplicate alone.
TEST_F(BridgeDispatchTest, TheEarlierOfTwoMatchingHandlersWinsAndTheWalkStops) {
    addRecorder("Test_Group", "Other", "other");
    addRecorder("Test_Group", "Ping", "first");
    addRecorder("Test_Group", "Ping", "second");
    // The extra member "x" shows that the handler receives the original text unchanged, not one
    // rebuilt from the group and name.
    const std::string text = R"({"to_group":"Test_Group","calling_method_name":"Ping","x":1})";
    CPPNativeCallHandler(text);
    EXPECT_EQ(calls, std::vector<std::string>{"first:" + text});
}

// The texts cover another group, a difference of case, a trailing space, missing members, members
// of the wrong kind and a top level that is not an object. Each must pass by the only handler
// without a call.
TEST_F(BridgeDispatchTest, OnlyAnExactGroupAndNameMatch) {
    addRecorder("Ads_Group", "VideoCallBack", "video");
    const char* unmatched[] = {
        R"({"to_group":"User_Group","calling_method_name":"VideoCallBack"})",
        R"({"to_group":"ads_group","calling_method_name":"VideoCallBack"})",
        R"({"to_group":"Ads_Group","calling_method_name":"videocallback"})",
        R"({"to_group":"Ads_Group","calling_method_name":"VideoCallBack "})",
        R"({"calling_method_name":"VideoCallBack"})",
        R"({"to_group":"Ads_Group"})",
        R"({"to_group":7,"calling_method_name":"VideoCallBack"})",
        R"({"to_group":"Ads_Group","calling_method_name":["VideoCallBack"]})",
        R"({"to_group":null,"calling_method_name":null})",
        R"(["Ads_Group","VideoCallBack"])",
    };
    for (const char* text : unmatched) CPPNativeCallHandler(text);
    // The streamed message is evaluated only when the check fails, and then the list has an
    // element, so front() is never asked of an empty list.
    EXPECT_TRUE(calls.empty()) << calls.front();
    // This last text must match. It proves that the handler was reachable during the loop, and
    // that the order of the two members does not matter.
    CPPNativeCallHandler(R"({"calling_method_name":"VideoCallBack","to_group":"Ads_Group"})");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BridgeDispatchTest, UnparsableAnswersAreLoggedWithTheirLineAndDropped) {
    addRecorder("Ads_Group", "VideoCallBack", "video");
    struct Case {
        const char* text;
        const char* logged;
    } cases[] = {
        {"", "error: on line 1:"},
        {"{\"to_group\":\"Ads_Group\",\n\"calling_method_name\":", "error: on line 2:"},
        {"{\"to_group\":\"Ads_Group\",\"calling_method_name\":\"VideoCallBack\"} trailing",
         "error: on line 1:"},
        {"not json at all", "error: on line 1:"},
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        CPPNativeCallHandler(c.text);
        EXPECT_TRUE(log.contains(c.logged)) << c.text;
    }
    EXPECT_TRUE(calls.empty());
}

// The Ads_Group entries are second and fourth of the four, so removal has to drop entries that are
// not neighbours and close the gaps without reordering what stays.
TEST_F(BridgeDispatchTest, RemovingAGroupKeepsTheOrderOfTheRest) {
    addRecorder("Test_Group", "A", "a1");
    addRecorder("Ads_Group", "A", "ads");
    addRecorder("User_Group", "A", "user");
    addRecorder("Ads_Group", "B", "ads-b");
    BridgeHelper::RemoveSelectorsInGroup("Ads_Group");
    ASSERT_EQ(BridgeHelper::selectors().size(), 2u);
    EXPECT_EQ(BridgeHelper::selectors()[0].group, "Test_Group");
    EXPECT_EQ(BridgeHelper::selectors()[1].group, "User_Group");
    CPPNativeCallHandler(R"({"to_group":"Ads_Group","calling_method_name":"A"})");
    EXPECT_TRUE(calls.empty());
}

// The handler removes its own entry while it is being called, then adds many more, which can move
// the list's storage. Dispatch therefore cannot rely on the entry, or on its place in the list,
// once the call has begun.
TEST_F(BridgeDispatchTest, AHandlerMayChangeTheListWhileItRuns) {
    BridgeHelper::AddSelector("Test_Group", "Close", [this](std::string) {
        calls.push_back("closing");
        // From here on the entry this handler was registered under is gone, while the handler
        // itself still has its loop to run.
        BridgeHelper::RemoveSelectorsInGroup("Test_Group");
        for (int i = 0; i < 100; ++i) BridgeHelper::AddSelector("User_Group", "Filler", [](std::string) {});
    });
    CPPNativeCallHandler(R"({"to_group":"Test_Group","calling_method_name":"Close"})");
    // The second answer finds only the fillers, whose group and name differ, so "closing" is
    // recorded once.
    CPPNativeCallHandler(R"({"to_group":"Test_Group","calling_method_name":"Close"})");
    EXPECT_EQ(calls, std::vector<std::string>{"closing"});
}

}  // namespace
