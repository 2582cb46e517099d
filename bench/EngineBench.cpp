// The engine's own cost per frame: an idle scene of board-sized node counts, and the
// stepping of many running actions, so the engine never eats a phone's frame budget.
#include <benchmark/benchmark.h>

#include "platform/Action.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/Input.h"
#include "platform/Node.h"

using namespace platform;

namespace {

// A scene with 121 cells' worth of pieces, covers and overlays, nothing moving.
void BM_IdleFrame(benchmark::State& state) {
    Director::reset();
    Clock::useVirtual(0);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* board = Node::create();
    scene->addChild(board);
    for (int i = 0; i < 363; ++i) board->addChild(Node::create(), i % 3);
    for (auto _ : state) Director::getInstance()->step(1.f / 60.f);
    Director::reset();
}
BENCHMARK(BM_IdleFrame);

// A cascade's worth of falling pieces: each runs a move and a landing bounce.
void BM_FrameWithRunningActions(benchmark::State& state) {
    Director::reset();
    Clock::useVirtual(0);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    std::vector<Node*> pieces;
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        pieces.push_back(n);
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (Node* n : pieces)
            if (n->getNumberOfRunningActions() == 0)
                n->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(0, -87)),
                                              ScaleTo::create(0.05f, 1.1f, 0.85f),
                                              ScaleTo::create(0.08f, 1.f), CallFunc::create([] {})));
        state.ResumeTiming();
        Director::getInstance()->step(1.f / 60.f);
    }
    Director::reset();
}
BENCHMARK(BM_FrameWithRunningActions)->Arg(30)->Arg(121);

// Leaving a screen of N buttons: every one goes with its touch listener. Should grow in
// step with N (the dispatcher once compacted its whole list per button).
void BM_TearDownManyButtons(benchmark::State& state) {
    Director::reset();
    Clock::useVirtual(0);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        state.PauseTiming();
        Node* layout = Node::create();
        scene->addChild(layout);
        for (int i = 0; i < state.range(0); ++i) {
            Node* button = Node::create();
            layout->addChild(button);
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [](Touch*, Event*) { return true; };
            events->addEventListenerWithSceneGraphPriority(listener, button);
        }
        state.ResumeTiming();
        layout->removeFromParent();
    }
    state.SetComplexityN(state.range(0));
    Director::reset();
}
BENCHMARK(BM_TearDownManyButtons)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();

}  // namespace
