// The exact text of every kind of message the game sends to the host.
#include "host/OutgoingMessage.h"

#include "HostTestSupport.h"
#include "host/SDKApi.h"

namespace {

using hosttest::BridgeTest;

// The inherited transport is new for each test, keeps every text it is given and reports success,
// so a false result below means that the message never got that far.
class OutgoingMessageTest : public BridgeTest {};

// An empty third argument removes the "to_be_called" member altogether instead of sending an empty
// text. The product number travels as text, "1003", in the same member as the advert codes.
TEST_F(OutgoingMessageTest, AdActionsCarryToBeCalledOnlyWhenAnAnswerIsExpected) {
    struct Case {
        const char* type;
        const char* eventcode;
        const char* toBeCalled;
        const char* expected;
    } cases[] = {
        {"Video", "video_spin", "VideoCallBack",
         R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"Video","eventcode":"video_spin","to_be_called":"VideoCallBack"}})"},
        {"Buy", "1003", "BuyCallBack",
         R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"Buy","eventcode":"1003","to_be_called":"BuyCallBack"}})"},
        {"Interstitial", "inters_spin", "",
         R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"Interstitial","eventcode":"inters_spin"}})"},
        {"ADmeng", "EXIT", "",
         R"({"calling_method_name":"sendAdActions","calling_method_params":{"to_group":"Ads_Group","type":"ADmeng","eventcode":"EXIT"}})"},
    };
    for (const auto& c : cases) {
        // The transport is shared by all the cases, so it is emptied to let each one check for
        // exactly one message.
        transport->sent.clear();
        EXPECT_TRUE(SDKApi::sendAdActionOpt(c.type, c.eventcode, c.toBeCalled));
        ASSERT_EQ(sent().size(), 1u) << c.type;
        // Whole texts are compared, so the order of the members and the absence of spaces are
        // fixed too.
        EXPECT_EQ(sent()[0], c.expected);
    }
}

// An empty info leaves its member out, as "remove_pic" shows. No event carries "to_be_called",
// since addUserEvent takes only a code and an info.
TEST_F(OutgoingMessageTest, UserEventsLeaveOutEmptyInfoAndNeverAskForAnAnswer) {
    struct Case {
        const char* eventcode;
        const char* info;
        const char* expected;
    } cases[] = {
        {"pay", "1003",
         R"({"calling_method_name":"userActions","calling_method_params":{"to_group":"User_Group","eventcode":"pay","info":"1003"}})"},
        {"pause", "visible",
         R"({"calling_method_name":"userActions","calling_method_params":{"to_group":"User_Group","eventcode":"pause","info":"visible"}})"},
        {"remove_pic", "",
         R"({"calling_method_name":"userActions","calling_method_params":{"to_group":"User_Group","eventcode":"remove_pic"}})"},
    };
    for (const auto& c : cases) {
        transport->sent.clear();
        SDKApi::addUserEvent(c.eventcode, c.info);
        ASSERT_EQ(sent().size(), 1u) << c.eventcode;
        EXPECT_EQ(sent()[0], c.expected);
    }
}

// What cannot be written is skipped on its own, and the rest of the message still goes out.
TEST_F(OutgoingMessageTest, NonAsciiIsEscapedAndOnlyTextsDictionariesAndArraysAreWritten) {
    BridgeParams params = BridgeValue::dictionary();
    params.set("name", "糖果 é😀");
    params.set("broken", "\xff\xfe");           // not UTF-8: cannot be written, left out
    params.set("count", BridgeValue::other());  // not a text: left out
    BridgeValue list = BridgeValue::array();
    // The middle element cannot be written and leaves no null in its place, so the array arrives
    // with two elements and the dictionary moves from index 2 to 1.
    list.append("a").append(BridgeValue::other()).append(BridgeValue::dictionary().set("k", "v"));
    params.set("list", list);
    params.set("quote", "say \"hi\"\n");
    // The result is still true although two members and one element were dropped: it does not
    // report lost parts.
    EXPECT_TRUE(SendMessageWithParams("userActions", params));
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(
        sent()[0],
        R"({"calling_method_name":"userActions","calling_method_params":{"name":"\u7CD6\u679C \u00E9\uD83D\uDE00","list":["a",{"k":"v"}],"quote":"say \"hi\"\n"}})");
}

// An empty dictionary drops the whole "calling_method_params" member, while an empty method name
// stops the message and returns false. Four calls therefore leave three messages.
TEST_F(OutgoingMessageTest, NoParametersLeavesThemOutAndAnEmptyNameSendsNothing) {
    EXPECT_TRUE(SendMessageWithParams("userActions", BridgeValue::dictionary()));
    EXPECT_FALSE(SendMessageWithParams("", BridgeValue::dictionary().set("to_group", "User_Group")));
    // The two optional texts are left out when they hold nothing; in the next call they appear as
    // "to_be_called" and then "info".
    EXPECT_TRUE(sendUserActions("User_Group", "x", std::nullopt, std::nullopt));
    EXPECT_TRUE(sendUserActions("User_Group", "y", std::string("later"), std::string("1")));
    ASSERT_EQ(sent().size(), 3u);
    EXPECT_EQ(sent()[0], R"({"calling_method_name":"userActions"})");
    EXPECT_EQ(
        sent()[1],
        R"({"calling_method_name":"userActions","calling_method_params":{"to_group":"User_Group","eventcode":"x"}})");
    EXPECT_EQ(
        sent()[2],
        R"({"calling_method_name":"userActions","calling_method_params":{"to_group":"User_Group","eventcode":"y","to_be_called":"later","info":"1"}})");
}

// The fixture keeps its own share of the transport, so sent() can still be read after the bridge
// has let go of it and shows that nothing slipped through.
TEST_F(OutgoingMessageTest, WithoutAHostNothingIsDeliveredAndNothingBreaks) {
    BridgeHelper::setTransport(nullptr);
    EXPECT_FALSE(SDKApi::sendAdActionOpt("Video", "video_coin", "VideoCallBack"));
    EXPECT_TRUE(sent().empty());
}

}  // namespace
