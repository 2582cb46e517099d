/*
 * Sends advert and analytics requests as host messages and routes the host's answers back to
 * virtual result calls. A request that wants an answer carries a selector name in "to_be_called";
 * the constructor registers handlers under those names, and each handler reads the text, logs the
 * outcome and calls the subclass. The names in requests, registrations and HostAnswer::read have
 * to stay in step.
 */
#include "host/SDKApi.h"

#include "host/BridgeHelper.h"
#include "host/HostAnswer.h"
#include "host/OutgoingMessage.h"
#include "platform/Log.h"

namespace {
const char* const kAdsGroup = "Ads_Group";
}  // namespace

SDKApi::SDKApi() {
    // The handlers capture this, so they must not outlive the object; the destructor removes them.
    BridgeHelper::AddSelector(kAdsGroup, "VideoCallBack", [this](std::string text) { VideoCallBack(text); });
    BridgeHelper::AddSelector(kAdsGroup, "BuyCallBack", [this](std::string text) { BuyCallBack(text); });
    BridgeHelper::AddSelector(kAdsGroup, "hasReward", [this](std::string text) { hasRewardCallBack(text); });
}

SDKApi::~SDKApi() {
    // Removal goes by group name, not by object, so two live instances would share one group and
    // the first destroyed would take the other's handlers along.
    BridgeHelper::RemoveSelectorsInGroup(kAdsGroup);
}

void SDKApi::addBannerEvent(BannerType type) {
    sendAdActionOpt("Banner", wireName(type));
}
void SDKApi::addInterstitialEvent(InterstitialType type) {
    sendAdActionOpt("Interstitial", wireName(type));
}
void SDKApi::addNativeEvent(NativeADType type) {
    sendAdActionOpt("Native", wireName(type));
}
void SDKApi::addVideoEvent(VideoType type) {
    // The third argument must equal the selector registered in the constructor. The other advert
    // events pass none, so they ask for no answer.
    sendAdActionOpt("Video", wireName(type), "VideoCallBack");
}
// The load calls are not virtual and bypass the add...Event methods, so conditions a subclass puts
// on those do not apply here.
void SDKApi::loadBannerAd(BannerType type) {
    sendAdActionOpt("Load_Banner", wireName(type));
}
void SDKApi::loadInterstitialAd(InterstitialType type) {
    sendAdActionOpt("Load_Interstitial", wireName(type));
}

bool SDKApi::sendAdActionOpt(const std::string& type, const std::string& eventcode,
                             const std::string& toBeCalled) {
    BridgeParams params = BridgeValue::dictionary();
    params.set("to_group", kAdsGroup);
    params.set("type", type);
    params.set("eventcode", eventcode);
    if (!toBeCalled.empty()) params.set("to_be_called", toBeCalled);
    return SendMessageWithParams("sendAdActions", params);
}

bool SDKApi::addUserEvent(const std::string& eventcode, const std::string& info) {
    return sendUserActions("User_Group", eventcode, std::nullopt,
                           info.empty() ? std::nullopt : std::optional<std::string>(info));
}

namespace {

// One log line per answer: its outcome, or why its text was not JSON.
void logAnswer(const HostAnswer& answer, const char* success, const char* failure,
               const char* parseErrorLabel) {
    // resultCode is consulted only for a parsed answer; a parsed one with any code but 1 logs the
    // failure text.
    if (!answer.parsed)
        platform::logDebug("%s %s", parseErrorLabel, answer.parseError.c_str());
    else
        platform::logDebug("%s", answer.resultCode == 1 ? success : failure);
}

}  // namespace

void SDKApi::VideoCallBack(const std::string& text) {
    HostAnswer answer = HostAnswer::read(text, "VideoCallBack", HostAnswer::SkuKind::Text);
    logAnswer(answer, "播放成功", "播放失败", "GetParseError");
    getVideoResult(answer.textSku, answer.resultCode);
}

void SDKApi::BuyCallBack(const std::string& text) {
    // Purchases read the sku as an integer because it is the product id that getBuyResult
    // receives; the other two answers keep it as text.
    HostAnswer answer = HostAnswer::read(text, "BuyCallBack", HostAnswer::SkuKind::Integer);
    logAnswer(answer, "购买成功", "购买失败", "GetParseError");
    getBuyResult(answer.integerSku, answer.resultCode);
}

void SDKApi::hasRewardCallBack(const std::string& text) {
    // The name read here is "hasReward", as registered, not the name of this method.
    HostAnswer answer = HostAnswer::read(text, "hasReward", HostAnswer::SkuKind::Text);
    logAnswer(answer, "播放成功", "播放失败", "hasReward");
    getRewardResult(answer.textSku, answer.resultCode);
}
