// A piece that lands squashes, stretches and hops exactly as the spawn of two sequences of
// actions its bounce stands for would, frame for frame, whatever the frame times.
#include <gtest/gtest.h>

#include <vector>

#include "../platform/EngineTestSupport.h"
#include "board/CandyBlock.h"
#include "platform/Action.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/Scene.h"

using namespace platform;

namespace {

class LandingBounceTest : public enginetest::EngineTest {};

TEST_F(LandingBounceTest, RunsAsTheSpawnOfItsTwoSequences) {
    const int cell = 27;
    const Vec2 rest = CandyBlock::restingPosition(cell);
    const std::vector<std::vector<float>> cases = {{1.f / 60}, {1.f / 30}, {0.007f, 0.031f, 0.016f}, {0.5f}};
    for (const auto& times : cases) {
        // A fall of no cells: the piece lands on the first frame and bounces from there.
        CandyBlock* piece = CandyBlock::create();
        piece->setPos(cell);
        piece->setPosition(rest);
        scene->addChild(piece);
        piece->fall(cell, true, {});
        Node* expected = Node::create();
        expected->setPosition(rest);
        scene->addChild(expected);
        expected->runAction(Spawn::create(
            Sequence::create(ScaleTo::create(0.05f, 1.1f, 0.85f), ScaleTo::create(0.08f, 0.9f, 1.1f),
                             ScaleTo::create(0.08f, 1.f, 1.f)),
            Sequence::create(DelayTime::create(0.05f), MoveTo::create(0.08f, rest + Vec2(0, 5)),
                             MoveTo::create(0.08f, rest))));
        for (size_t i = 0; i < 40; ++i) {
            Director::getInstance()->step(times[i % times.size()]);
            SCOPED_TRACE(i);
            ASSERT_EQ(piece->getPosition(), expected->getPosition());
            ASSERT_EQ(piece->getScaleX(), expected->getScaleX());
            ASSERT_EQ(piece->getScaleY(), expected->getScaleY());
        }
        EXPECT_FALSE(piece->isGoing);
        EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(piece->getScaleY(), 1.f);
        piece->removeFromParent();
        expected->removeFromParent();
    }
}

}  // namespace
