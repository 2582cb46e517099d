// The actions one cloud of the map drifts by: a wobble for as long as the map shows, and the
// drift to the right edge that ends in the cloud's turn back to the left. They are made once
// with the cloud and started again at every turn with the turn's new scale, wait and speed,
// so a map at rest makes no allocation when a cloud comes round.
#pragma once

#include <functional>

#include "platform/Action.h"

class CloudDrift {
public:
    // `turn` is called on the cloud when a drift reaches its end.
    explicit CloudDrift(std::function<void(platform::Node*)> turn);

    // Starts the wobble between the scales s ± 0.05 on `cloud`, again and again.
    void wobble(platform::Node* cloud, float s);
    // Starts the drift to `to` after `wait` seconds, taking `seconds`; the cloud turns at its end.
    void drift(platform::Node* cloud, float wait, float seconds, platform::Vec2 to);

private:
    // A drift; a turn starts the other of the two, as it is called from inside the running one.
    struct Leg {
        platform::RefPtr<platform::Sequence> sequence;
        platform::DelayTime* wait = nullptr;
        platform::MoveTo* move = nullptr;
    };
    Leg makeLeg();

    std::function<void(platform::Node*)> m_turn;
    platform::RefPtr<platform::RepeatForever> m_wobble;
    platform::ScaleTo* m_wide = nullptr;  // the wobble's two halves
    platform::ScaleTo* m_tall = nullptr;
    Leg m_legs[2];
    int m_nextLeg = 0;
};
