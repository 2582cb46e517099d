/*
 * Keeps one wobble and two drift sequences ready for a cloud and only changes their numbers before
 * each run.
 */
#include "shell/CloudDrift.h"

#include "platform/Node.h"

using namespace platform;

CloudDrift::CloudDrift(std::function<void(Node*)> turn) : m_turn(std::move(turn)) {
    m_wide = ScaleTo::create(1.0f, 1, 1);
    m_tall = ScaleTo::create(1.0f, 1, 1);
    m_wobble = RepeatForever::create(Sequence::create(m_wide, m_tall));
    m_legs[0] = makeLeg();
    m_legs[1] = makeLeg();
}

CloudDrift::Leg CloudDrift::makeLeg() {
    Leg leg;
    leg.wait = DelayTime::create(0);
    // The plain pointers in the leg stay valid because leg.sequence holds the actions they point
    // to; m_wobble does the same for m_wide and m_tall.
    leg.move = MoveTo::create(0, Vec2());
    leg.sequence = Sequence::create(leg.wait, leg.move, CallFuncN::create(m_turn));
    return leg;
}

void CloudDrift::wobble(Node* cloud, float s) {
    // One half stretches the cloud sideways and the other upwards: s = 0.8 gives 0.85 by 0.75,
    // then 0.75 by 0.85.
    m_wide->setScales(s + 0.05f, s - 0.05f);
    m_tall->setScales(s - 0.05f, s + 0.05f);
    cloud->runAction(m_wobble.get());
}

void CloudDrift::drift(Node* cloud, float wait, float seconds, Vec2 to) {
    Leg& leg = m_legs[m_nextLeg];
    m_nextLeg ^= 1;
    leg.wait->setDuration(wait);
    leg.move->setDuration(seconds);
    leg.move->setDestination(to);
    // The sequence was built from steps of 0 s, so it must take in the new durations before it
    // runs: a wait of 2 and a move of 30 make 32 s.
    leg.sequence->retime();
    cloud->runAction(leg.sequence.get());
}
