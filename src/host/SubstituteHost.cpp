/*
 * Plays the host inside the process: it takes each outgoing message, picks out the advert requests
 * that name a callback, and schedules an answer for them. send parses the message, answerLater
 * chooses the outcome from the options and may show an overlay, and answerText writes the JSON
 * that goes back through CPPNativeCallHandler. Scheduled answers hold a plain pointer to the host,
 * so they are cancelled when it is destroyed.
 */
#include "host/SubstituteHost.h"

#include <jansson.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/BridgeHelper.h"
#include "host/CPPNativeCallHandler.h"
#include "host/CoinPacks.h"
#include "host/HostOverlay.h"
#include "platform/Director.h"
#include "platform/Log.h"

namespace {

std::string stringMember(json_t* object, const char* key) {
    // A missing key or a value of another type gives an empty string, which send takes to mean no
    // callback was asked for.
    json_t* v = json_object_get(object, key);
    return json_is_string(v) ? std::string(json_string_value(v), json_string_length(v)) : std::string();
}

// The product id of a "Buy" request; -1 when the eventcode is not a whole number.
int productIdOf(const std::string& eventcode) {
    char* end = nullptr;
    errno = 0;
    long id = std::strtol(eventcode.c_str(), &end, 10);
    // "12" gives 12, while "12a" stops at the a and gives -1. The empty test is needed because
    // strtol leaves end on the terminator there, as it does after a full number. The INT limits
    // matter where long is wider than int.
    if (eventcode.empty() || *end != '\0' || errno == ERANGE || id < INT_MIN || id > INT_MAX) return -1;
    return static_cast<int>(id);
}

}  // namespace

SubstituteHost::SubstituteHost(const HostOptions& options) : m_options(options) {
    if (!options.logPath.empty()) m_log = std::make_unique<HostLogFile>(options.logPath);
}

SubstituteHost::~SubstituteHost() {
    // Answers still waiting would call into a host that no longer exists.
    platform::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

std::shared_ptr<SubstituteHost> SubstituteHost::install(const HostOptions& options) {
    auto host = std::make_shared<SubstituteHost>(options);
    BridgeHelper::setTransport(host);
    return host;
}

bool SubstituteHost::send(const std::string& json) {
    // Counting and logging come before parsing, so text that is not JSON is still recorded and
    // reported as received.
    ++m_received;
    if (m_log) m_log->writeLine(json);
    json_t* root = json_loads(json.c_str(), 0, nullptr);
    if (!root) return true;
    // params is borrowed from root, so it is valid only until the json_decref below; stringMember
    // returns copies.
    json_t* params = json_object_get(root, "calling_method_params");
    if (stringMember(root, "calling_method_name") == "sendAdActions" && json_is_object(params)) {
        std::string toBeCalled = stringMember(params, "to_be_called");
        if (!toBeCalled.empty())
            answerLater(toBeCalled, stringMember(params, "type"), stringMember(params, "eventcode"));
    }
    json_decref(root);
    return true;
}

std::string SubstituteHost::answerText(const std::string& method, int resultCode, const std::string& textSku,
                                       int integerSku, bool integerKind) {
    // The result sits under a member named after the method. Buying product 3 with success gives
    // "calling_method_params":{"BuyCallBack":{"resultCode":1,"sku":3}}.
    json_t* result = json_object();
    json_object_set_new(result, "resultCode", json_integer(resultCode));
    json_object_set_new(
        result, "sku", integerKind ? json_integer(integerSku) : json_stringn(textSku.data(), textSku.size()));
    json_t* params = json_object();
    json_object_set_new(params, method.c_str(), result);
    json_t* answer = json_object();
    json_object_set_new(answer, "to_group", json_string("Ads_Group"));
    json_object_set_new(answer, "calling_method_name", json_stringn(method.data(), method.size()));
    json_object_set_new(answer, "calling_method_params", params);
    char* dumped = json_dumps(answer, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER);
    json_decref(answer);
    std::string text = dumped ? dumped : "";
    free(dumped);
    return text;
}

void SubstituteHost::answerLater(const std::string& method, const std::string& type,
                                 const std::string& eventcode) {
    bool isVideo = type == "Video", isReward = type == "Reward", isBuy = type == "Buy";
    // A callback name alone is not enough: a request of any other type gets no answer.
    if (!isVideo && !isReward && !isBuy) return;
    const HostOptions::Mode mode = m_options.mode;
    const int resultCode = mode == HostOptions::Mode::Succeed ? 1 : 0;
    const float delay = m_options.delaySeconds;
    const int productId = isBuy ? productIdOf(eventcode) : -1;

    // This precedes the Never check, so a video or purchase that will get no answer still shows
    // its overlay.
    if (m_options.presenter) {
        HostOverlay* overlay = nullptr;
        const char* status = mode == HostOptions::Mode::Never ? "no answer will come"
                             : resultCode == 1                ? "the host will say yes"
                                                              : "the host will say no";
        if (isVideo) overlay = HostOverlay::createVideo(delay, status);
        if (isBuy)
            overlay = HostOverlay::createPurchase(productId, coinsForProduct(productId), delay, status);
        if (overlay) overlay->showOnRunningScene();
    }
    // Returning before the increment keeps pendingAnswers to answers that are really scheduled.
    if (mode == HostOptions::Mode::Never) return;

    std::string text = answerText(method, resultCode, eventcode, productId, isBuy);
    ++m_pending;
    // The growing number gives each answer its own key, so several can wait on this target at
    // once.
    std::string key = "host-answer-" + std::to_string(m_nextKey++);
    platform::Director::getInstance()->getScheduler()->scheduleOnce(
        [this, text](float) {
            // Lowered before the handler runs, so code reached from the answer no longer sees it
            // as pending and may ask again.
            --m_pending;
            CPPNativeCallHandler(text);
        },
        this, delay, key);
}
