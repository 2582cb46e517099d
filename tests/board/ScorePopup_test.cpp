// The "+N" label's rise and fade runs as the spawn of actions it stands for, frame for frame,
// whatever the frame times, and a finished one is armed again for the next label.
#include <gtest/gtest.h>

#include <vector>

#include "../platform/EngineTestSupport.h"
#include "board/ScorePopupAction.h"
#include "platform/Action.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/Node.h"
#include "platform/Scene.h"

using namespace platform;

namespace {

class ScorePopupTest : public enginetest::EngineTest {
protected:
    Node* label() {
        Node* n = Node::create();
        n->setScale(0.96f);
        n->setPosition(172, 258);
        scene->addChild(n, 99999);
        return n;
    }
    static FiniteTimeAction* composed() {
        return Spawn::create(
            MoveBy::create(1.f, {0, 100}),
            Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0.96f),
                             DelayTime::create(0.5f), FadeOut::create(0.3f), RemoveSelf::create()));
    }
    // Steps both labels frame by frame until both are gone; every frame they must agree.
    void expectSameRun(Node* expected, Node* actual, const std::vector<float>& frameTimes) {
        expected->retain();
        actual->retain();
        for (size_t i = 0; i < 400 && (expected->getParent() || actual->getParent()); ++i) {
            Director::getInstance()->step(frameTimes[i % frameTimes.size()]);
            SCOPED_TRACE(i);
            ASSERT_EQ(actual->getParent(), expected->getParent());
            ASSERT_EQ(actual->getPosition(), expected->getPosition());
            ASSERT_EQ(actual->getScaleX(), expected->getScaleX());
            ASSERT_EQ(actual->getScaleY(), expected->getScaleY());
            ASSERT_EQ(actual->getOpacity(), expected->getOpacity());
        }
        EXPECT_EQ(expected->getParent(), nullptr);
        EXPECT_EQ(actual->getParent(), nullptr);
        expected->release();
        actual->release();
    }

};

TEST_F(ScorePopupTest, RunsAsTheSpawnItStandsForWhateverTheFrameTimes) {
    const std::vector<std::vector<float>> cases = {
        {1.f / 60},                       // the headless clock
        {1.f / 30},                       // a slow phone
        {0.007f, 0.031f, 0.016f, 0.05f},  // uneven frames that cross the steps mid-frame
        {0.25f},                          // frames longer than a step
        {2.f},                            // one frame past the end
    };
    for (const auto& times : cases) {
        Node* expected = label();
        Node* actual = label();
        expected->runAction(composed());
        actual->runAction(ScorePopupAction::take());
        expectSameRun(expected, actual, times);
    }
}

TEST_F(ScorePopupTest, AFinishedOneIsArmedAgainForTheNextLabel) {
    ScorePopupAction* first = ScorePopupAction::take();
    label()->runAction(first);
    EXPECT_NE(ScorePopupAction::take(), first);  // still running: the next label gets another
    Director::getInstance()->stepFrames(70, 1.f / 60);
    ASSERT_EQ(ScorePopupAction::take(), first);  // gone with its label, kept for the next
    Node* expected = label();
    Node* actual = label();
    expected->runAction(composed());
    actual->runAction(first);
    expectSameRun(expected, actual, {1.f / 60});
}

TEST_F(ScorePopupTest, StoppedWithItsLabelLeavesItWhereItWas) {
    Node* expected = label();
    Node* actual = label();
    expected->runAction(composed());
    actual->runAction(ScorePopupAction::take());
    Director::getInstance()->stepFrames(9, 1.f / 60);
    expected->stopAllActions();
    actual->stopAllActions();
    Director::getInstance()->stepFrames(3, 1.f / 60);
    EXPECT_EQ(actual->getPosition(), expected->getPosition());
    EXPECT_EQ(actual->getScaleX(), expected->getScaleX());
    EXPECT_EQ(actual->getOpacity(), expected->getOpacity());
    EXPECT_EQ(actual->getParent(), scene);
}

}  // namespace
