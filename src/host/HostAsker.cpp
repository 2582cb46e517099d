/*
 * Makes the token on first use; requests share it until leaveHost().
 */
#include "host/HostAsker.h"

std::weak_ptr<AnswerToken> HostAsker::answerToken() {
    if (!m_token) m_token = std::make_shared<AnswerToken>();
    return m_token;
}
