// HostAsker: a screen's weak handle for host answers.
//
// A screen that asks the host for a video, a video-ready check or a purchase embeds one
// (as a base or a member). The facade keeps only a weak reference to its token, so an answer
// that arrives after the screen has left (or has been destroyed) finds nobody and is dropped
// instead of calling into a closed screen. A screen calls `leaveHost()` when it leaves the
// scene; destruction does the same. After `leaveHost()` the screen may ask again (a fresh
// token is issued), but answers to the earlier requests stay dropped.
#pragma once

#include <memory>

struct AnswerToken {};

class HostAsker {
public:
    HostAsker() = default;
    HostAsker(const HostAsker&) {}  // a copy is another asker
    HostAsker& operator=(const HostAsker&) { return *this; }
    virtual ~HostAsker() = default;

    // The handle the facade keeps for the next request.
    std::weak_ptr<AnswerToken> answerToken();
    // Answers to every request made so far will reach nobody.
    void leaveHost() { m_token.reset(); }

private:
    std::shared_ptr<AnswerToken> m_token;
};
