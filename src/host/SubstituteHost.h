// SubstituteHost: the host application inside the process, for the desktop game and the lab.
//
// It receives every outgoing message (writing each to the host log when one is set) and
// answers the three requests that expect an answer, later, on the main thread, through
// CPPNativeCallHandler, exactly as the phone's host would:
//   "Video"  -> "VideoCallBack"  resultCode 1 (succeed) or 0 (fail); never: no answer
//   "Reward" -> "hasReward"      1 ready or 0 not ready; never: no answer
//   "Buy"    -> "BuyCallBack"    1 or 0, sku = the requested product id; never: no answer
// The delay runs on the director's scheduler, so headless runs answer in virtual time.
// With the presenter on (the desktop game), a video or purchase also shows a HostOverlay.
#pragma once

#include <memory>
#include <string>

#include "host/HostLogFile.h"
#include "host/HostOptions.h"
#include "host/HostTransport.h"

class SubstituteHost : public HostTransport {
public:
    explicit SubstituteHost(const HostOptions& options);
    ~SubstituteHost() override;

    // Builds one and makes it the bridge's transport.
    static std::shared_ptr<SubstituteHost> install(const HostOptions& options);

    bool send(const std::string& json) override;

    const HostOptions& options() const { return m_options; }
    int pendingAnswers() const { return m_pending; }
    int messagesReceived() const { return m_received; }

    // The answer text the host gives to a request (exposed for tests of its shape).
    static std::string answerText(const std::string& method, int resultCode, const std::string& textSku,
                                  int integerSku, bool integerKind);

private:
    void answerLater(const std::string& text, const std::string& type, const std::string& eventcode);

    HostOptions m_options;
    std::unique_ptr<HostLogFile> m_log;
    int m_pending = 0;
    int m_received = 0;
    unsigned m_nextKey = 0;
};
