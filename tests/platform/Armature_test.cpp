// Armature and particle stand-ins: timing from the table, events on the right frame,
// loops, speed, self-removal; all stepped frame by frame on the headless clock.
#include "platform/Armature.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "EngineTestSupport.h"
#include "platform/Action.h"
#include "platform/AnimationDurations.h"
#include "platform/FileUtils.h"
#include "platform/ParticleSystem.h"

using namespace platform;

namespace {

// Plays armatures and particle systems whose lengths come from a small JSON table, and checks on
// which frame they start, loop, complete or leave the scene. The fixture loads this table into the
// shared AnimationDurations before a test and resets it afterwards. Armatures made through the
// fixture report their movement events into one list, with frames counted from the moment the test
// marks as its start. For drawing, a recording canvas is passed to visit and keeps what it was
// asked to draw. Durations turn into frames at 60 a second, so 0.5 s ends on frame 30.
const char* kTable = R"({
  "default": {"duration": 1.0, "loop": false},
  "armatures": {
    "burst": {"duration": 0.5},
    "portal": {"duration": 0.5, "loop": true},
    "monster": {"animations": ["idle", "eat"], "duration": 0.25, "size": [87, 87]},
    "monster/idle": {"loop": true},
    "mascot": {"size": [160, 200], "rest": true}
  },
  "particles": {"fx/splash.plist": {"duration": 0.5}, "fx/fire.plist": {"duration": -1}}
})";

struct MovementRecord {
    MovementEventType type;
    std::string movement;
    // Counted from the last markStart, so the first frame stepped after it is 1.
    unsigned long frame;
};

class ArmatureTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the table is loaded and reset
        // while the engine's test scene is in place.
        EngineTest::SetUp();
        std::string error;
        ASSERT_TRUE(AnimationDurations::getInstance()->loadFromString(kTable, error)) << error;
    }
    void TearDown() override {
        // The table is a singleton; without the reset its entries would still be there for
        // whichever test runs next.
        AnimationDurations::getInstance()->reset();
        EngineTest::TearDown();
    }
    // An armature in the scene whose events are recorded with the frame they came on.
    Armature* addArmature(const std::string& name) {
        Armature* a = Armature::create(name);
        scene->addChild(a);
        // Armatures share the fixture's one event list, so a test that makes several in a loop
        // clears the list and removes the old armature between cases. A test that sets its own
        // callback replaces this one, and nothing is recorded for that armature.
        a->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                events.push_back({type, id, Director::getInstance()->getTotalFrames() - startFrame});
            });
        return a;
    }
    // Call it after play and before the first stepped frame. The start is read when an event
    // arrives, so events recorded earlier keep their old numbers.
    void markStart() { startFrame = Director::getInstance()->getTotalFrames(); }
    int count(MovementEventType type) const {
        int n = 0;
        for (const MovementRecord& e : events) n += e.type == type;
        return n;
    }
    // Gives the frame of the first event of this type. 0 means there was none, and cannot be
    // mistaken for an event on a stepped frame, since those count from 1.
    unsigned long frameOf(MovementEventType type) const {
        for (const MovementRecord& e : events)
            if (e.type == type) return e.frame;
        return 0;
    }

    std::vector<MovementRecord> events;
    unsigned long startFrame = 0;
};

// Records what the scene asks a renderer to draw as effects.
class EffectCanvas : public Canvas {
public:
    // The three lists grow together, so one index describes one draw. They are not cleared between
    // visits, which is why tests read the newest draw with back().
    void drawEffect(const std::string& kind, int variant, float progress, Size size,
                    const DrawState&) override {
        kinds.push_back(kind);
        progresses.push_back(progress);
        sizes.push_back(size);
    }
    std::vector<std::string> kinds;
    std::vector<float> progresses;
    std::vector<Size> sizes;
};

}  // namespace

// Frames are duration / speed * 60: burst's 0.5 s gives 30 at speed 1, 15 at speed 2 and 60 at
// speed 0.5. A name missing from the table takes the default of 1 s, or 60 frames. Index 1 of
// monster is "eat", which has the armature's 0.25 s, or 15 frames.
TEST_F(ArmatureTest, OneShotCompletesOnTheFrameItsScaledDurationIsReached) {
    struct Case {
        const char* armature;
        float speed;
        unsigned long frame;
    };
    for (Case c : {Case{"burst", 1, 30}, Case{"burst", 2, 15}, Case{"burst", 0.5f, 60},
                   Case{"not_in_table", 1, 60}, Case{"monster", 1, 15}}) {
        SCOPED_TRACE(std::string(c.armature) + " at speed " + std::to_string(c.speed));
        events.clear();
        Armature* a = addArmature(c.armature);
        a->getAnimation()->setSpeedScale(c.speed);
        a->getAnimation()->playWithIndex(1);
        markStart();
        for (unsigned long f = 1; f < c.frame; ++f) {
            frames(1);
            ASSERT_EQ(count(MovementEventType::COMPLETE), 0) << "too early, frame " << f;
        }
        frames(1);
        EXPECT_EQ(count(MovementEventType::COMPLETE), 1);
        EXPECT_EQ(frameOf(MovementEventType::COMPLETE), c.frame);
        // START arrives with the first stepped frame, not inside the play call.
        EXPECT_EQ(frameOf(MovementEventType::START), 1u);
        EXPECT_FALSE(a->getAnimation()->isPlaying());
        EXPECT_TRUE(a->getAnimation()->isComplete());
        // A burst that went on playing at speed 1 would complete three more times in these 90
        // frames.
        frames(90);
        EXPECT_EQ(count(MovementEventType::COMPLETE), 1) << "completes once";
        a->removeFromParent();
    }
}

// 121 frames hold four cycles of 30 and one frame more. Exact multiples of 30 show that no time is
// lost or gained from one cycle to the next.
TEST_F(ArmatureTest, LoopingAnimationReportsEachCycleAndNeverCompletes) {
    Armature* a = addArmature("portal");
    a->getAnimation()->playWithIndex(0);
    markStart();
    frames(121);
    EXPECT_EQ(count(MovementEventType::COMPLETE), 0);
    ASSERT_EQ(count(MovementEventType::LOOP_COMPLETE), 4);
    std::vector<unsigned long> loopFrames;
    for (const MovementRecord& e : events)
        if (e.type == MovementEventType::LOOP_COMPLETE) loopFrames.push_back(e.frame);
    EXPECT_EQ(loopFrames, (std::vector<unsigned long>{30, 60, 90, 120}));
    EXPECT_TRUE(a->getAnimation()->isPlaying());
}

// 0 forces a single run, 1 forces looping, and -1 leaves the choice to the table. So portal, which
// loops in the table, completes here, and burst, which does not, loops. With -1, "idle" loops
// through its own entry, while "eat" falls back to the default and completes.
TEST_F(ArmatureTest, LoopArgumentOverridesTheTable) {
    struct Case {
        const char* armature;
        const char* movement;
        int loop;
        bool completes;
    };
    for (Case c : {Case{"portal", "spin", 0, true}, Case{"burst", "pop", 1, false},
                   Case{"monster", "idle", -1, false}, Case{"monster", "eat", -1, true}}) {
        SCOPED_TRACE(std::string(c.armature) + "/" + c.movement);
        events.clear();
        Armature* a = addArmature(c.armature);
        a->getAnimation()->play(c.movement, -1, c.loop);
        markStart();
        frames(120);
        EXPECT_EQ(count(MovementEventType::COMPLETE) == 1, c.completes);
        EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE) > 0, !c.completes);
        EXPECT_EQ(a->getAnimation()->isPlaying(), !c.completes);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().movement, c.movement);
        a->removeFromParent();
    }
}

// The name list works both ways: index 1 gives "eat", and playing "idle" by name gives index 0. An
// armature with no list gets a made-up name, so index 0 of burst is "Animation1".
TEST_F(ArmatureTest, AnimationsByIndexTakeTheirNamesFromTheTable) {
    Armature* monster = addArmature("monster");
    monster->getAnimation()->playWithIndex(1);
    EXPECT_EQ(monster->getAnimation()->getCurrentMovementID(), "eat");
    monster->getAnimation()->play("idle");
    EXPECT_EQ(monster->getAnimation()->getCurrentMovementIndex(), 0);
    EXPECT_TRUE(monster->getAnimation()->isLooping()) << "the per-animation entry wins";
    EXPECT_EQ(monster->getContentSize(), Size(87, 87));

    Armature* burst = addArmature("burst");
    burst->getAnimation()->playWithIndex(0);
    EXPECT_EQ(burst->getAnimation()->getCurrentMovementID(), "Animation1");
}

TEST_F(ArmatureTest, EffectRemovingItselfAfterCompletionLeavesTheScene) {
    // The effect layer's pattern: stop, then remove 0.1 s after the animation completes.
    Armature* a = addArmature("burst");
    a->getAnimation()->setMovementEventCallFunc(
        [](Armature* arm, MovementEventType type, const std::string&) {
            // START comes through this callback as well; acting on it would stop the effect on its
            // first frame.
            if (type != MovementEventType::COMPLETE) return;
            arm->getAnimation()->stop();
            arm->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
        });
    a->getAnimation()->play("pop");
    // The burst completes on frame 30 but stays in the scene for the 0.1 s delay, so it must be
    // gone 6 frames later, on frame 36.
    frames(30);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    frames(6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(10);  // nothing of it runs any more
}

// The burst needs 30 frames of its own time. It gets 10 before the pause and 20 after its return
// to the scene, and the two stretches of 60 frames in between must add nothing.
TEST_F(ArmatureTest, PausedOrOffSceneArmatureDoesNotAdvance) {
    Armature* a = addArmature("burst");
    a->getAnimation()->play("pop");
    frames(10);
    a->getAnimation()->pause();
    frames(60);
    EXPECT_EQ(count(MovementEventType::COMPLETE), 0);
    a->getAnimation()->resume();
    // Keeps the armature alive while it has no parent; the scene's reference goes with the
    // removal.
    RefPtr<Armature> held(a);
    // False leaves the animation's state in place, so it carries on from frame 10 once it is added
    // back. Nothing is stepped between resume and this line, so the count stays exact.
    a->removeFromParentAndCleanup(false);
    frames(60);
    EXPECT_EQ(count(MovementEventType::COMPLETE), 0) << "time runs only in the running scene";
    scene->addChild(a);
    frames(20);
    EXPECT_EQ(count(MovementEventType::COMPLETE), 1);
}

// Only mascot has "rest" in the table, so it is drawn before anything is played, with nothing
// after the slash in its kind. Once an animation is played, the next visit shows its name, even
// with no frame stepped.
TEST_F(ArmatureTest, ACharacterStandsAtRestBeforeItsFirstAnimation) {
    Armature* figure = addArmature("mascot");
    Armature* effect = addArmature("burst");
    EffectCanvas canvas;
    figure->visit(canvas, DrawState());
    effect->visit(canvas, DrawState());
    ASSERT_EQ(canvas.kinds.size(), 1u) << "the effect waits unseen";
    EXPECT_EQ(canvas.kinds[0], "mascot/");
    EXPECT_EQ(canvas.sizes[0], Size(160, 200));
    figure->getAnimation()->playWithIndex(0);
    figure->visit(canvas, DrawState());
    EXPECT_EQ(canvas.kinds.back(), "mascot/Animation1");
}

// monster has no "rest" entry, so it draws nothing until it is played. Progress is elapsed time
// over duration: 6 frames are 0.1 s, and 0.1 / 0.25 = 0.4. After 36 frames it is well past its 15
// and must hold at 1.
TEST_F(ArmatureTest, DrawsItsEffectWithNameAnimationAndProgress) {
    Armature* a = addArmature("monster");
    EffectCanvas canvas;
    a->visit(canvas, DrawState());
    EXPECT_TRUE(canvas.kinds.empty()) << "nothing played yet";
    a->getAnimation()->play("eat");
    frames(6);  // 0.1 of 0.25 s
    a->visit(canvas, DrawState());
    ASSERT_EQ(canvas.kinds.size(), 1u);
    EXPECT_EQ(canvas.kinds[0], "monster/eat");
    EXPECT_NEAR(canvas.progresses[0], 0.4f, 1e-3);
    EXPECT_EQ(canvas.sizes[0], Size(87, 87));
    frames(30);
    a->visit(canvas, DrawState());
    EXPECT_FLOAT_EQ(canvas.progresses.back(), 1.f) << "stays on its last frame";
}

// Adding the same path twice counts as one file. The manager is shared, so the list is cleared
// before the test, to make the count meaningful, and again after it.
TEST_F(ArmatureTest, DataManagerRecordsFilesAndNeverFails) {
    ArmatureDataManager* data = ArmatureDataManager::getInstance();
    data->clear();
    data->addArmatureFileInfo("Sugary_glen/animations/nowhere/nowhere.ExportJson");
    data->addArmatureFileInfo("Sugary_glen/animations/nowhere/nowhere.ExportJson");
    EXPECT_TRUE(data->isArmatureFileInfoLoaded("Sugary_glen/animations/nowhere/nowhere.ExportJson"));
    EXPECT_FALSE(data->isArmatureFileInfoLoaded("Sugary_glen/animations/other.ExportJson"));
    EXPECT_EQ(data->getLoadedFiles().size(), 1u);
    data->clear();
}

// The cases fail at three stages: text that does not parse, valid JSON that is not an object, and
// a field of the wrong type. In the last one "x" is itself an entry of the rejected table, yet the
// lookup must give the default 1 s and say it is not from the table, so no part of a bad table is
// kept.
TEST_F(ArmatureTest, BrokenTableKeepsDefaultsAndSaysWhy) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (Case c : {Case{"{\"armatures\": {", "JSON error"}, Case{"[]", "not a JSON object"},
                   Case{R"({"armatures": {"x": {"duration": "long"}}})", "duration is not a number"}}) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(AnimationDurations::getInstance()->loadFromString(c.json, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        AnimationTiming t = AnimationDurations::getInstance()->forAnimation("x", "y");
        EXPECT_FLOAT_EQ(t.duration, 1.f);
        EXPECT_FALSE(t.fromTable);
    }
}

TEST_F(ArmatureTest, ShippedTableLoopsThePortalAndEndsTheBursts) {
    // Drops the test table loaded in SetUp. No load call follows, so the lookups below depend on
    // the table fetching its own file, and the resource root has to be set before the first of
    // them.
    AnimationDurations::getInstance()->reset();
    std::string savedRoot = FileUtils::getInstance()->getResourceRoot();
    FileUtils::getInstance()->setResourceRoot(SUGARY_SOURCE_ASSETS);
    AnimationDurations* table = AnimationDurations::getInstance();
    EXPECT_TRUE(table->forAnimation("xuanzhuan", "Animation1").loop);
    EXPECT_TRUE(table->forAnimation("guaiwu3", "guaiwu1").loop) << "monster idle";
    for (const char* effect :
         {"jewel_0", "jewel_5", "TeXiao4", "bufxiaoguo2", "icedonghua", "boomzhadan", "bonus_time", "cake"}) {
        SCOPED_TRACE(effect);
        AnimationTiming t = table->forAnimation(effect, table->animationName(effect, 0));
        EXPECT_TRUE(t.fromTable);
        EXPECT_FALSE(t.loop) << "the effect layer waits for it to complete";
        EXPECT_GT(t.duration, 0.f);
    }
    // FileUtils is shared, so the old root is put back for later tests. The checks above are
    // EXPECTs, which do not leave the test early and skip this line.
    FileUtils::getInstance()->setResourceRoot(savedRoot);
}

// [SECTION] Particles

class ParticleTest : public ArmatureTest {};

// splash lasts 0.5 s, so it is active on frame 29 and finished on frame 30; without auto-remove it
// then stays in the scene, inactive. absent is not in the table and takes the default 1 s, or 60
// frames. fire has a duration of -1 and is still active after 600 frames.
TEST_F(ParticleTest, AutoRemovingSystemLeavesOnTheFrameItsDurationEnds) {
    struct Case {
        const char* file;
        bool autoRemove;
        int frames;
        bool gone;
        bool active;
    };
    for (Case c :
         {Case{"fx/splash.plist", true, 29, false, true}, Case{"fx/splash.plist", true, 30, true, false},
          Case{"fx/splash.plist", false, 30, false, false}, Case{"fx/absent.plist", true, 59, false, true},
          Case{"fx/absent.plist", true, 60, true, false}, Case{"fx/fire.plist", true, 600, false, true}}) {
        SCOPED_TRACE(std::string(c.file) + " after " + std::to_string(c.frames));
        // This reference keeps the system alive after it removes itself, so its parent and state
        // can still be read.
        RefPtr<ParticleSystemQuad> p = ParticleSystemQuad::create(c.file);
        ASSERT_NE(p.get(), nullptr);
        p->setAutoRemoveOnFinish(c.autoRemove);
        scene->addChild(p);
        frames(c.frames);
        EXPECT_EQ(p->getParent() == nullptr, c.gone);
        EXPECT_EQ(p->isActive(), c.active);
        p->removeFromParent();
    }
}

TEST_F(ParticleTest, StopAndResetControlEmission) {
    RefPtr<ParticleSystemQuad> p = ParticleSystemQuad::create("fx/fire.plist");
    // The table's -1 is the value that marks an endless system.
    EXPECT_EQ(p->getDuration(), ParticleSystemQuad::DURATION_INFINITY);
    scene->addChild(p);
    frames(5);
    EffectCanvas canvas;
    p->visit(canvas, DrawState());
    ASSERT_EQ(canvas.kinds.size(), 1u);
    EXPECT_EQ(canvas.kinds[0], "particle:fx/fire.plist");
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    p->visit(canvas, DrawState());
    EXPECT_EQ(canvas.kinds.size(), 1u) << "a stopped system draws nothing";
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    p->setAutoRemoveOnFinish(true);
    // An endless system never finishes by time, so stopping it is what triggers the auto-remove
    // here. It leaves when the next frame is stepped.
    p->stopSystem();
    frames(1);
    EXPECT_EQ(p->getParent(), nullptr) << "stopped with auto-remove leaves on the next frame";
}

// The temporary path is not in the table, which would give it the default 1 s. Leaving on frame
// 15, and not yet on 14, proves that the 0.25 s came from the file.
TEST_F(ParticleTest, RealParticleFileDurationWinsOverTheTable) {
    std::string path = ::testing::TempDir() + "engineio_splash.plist";
    {
        // The inner block closes the stream, so the text is fully written before the particle
        // system reads the file.
        std::ofstream out(path);
        out << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>angle</key><real>90</real>
<key>duration</key><real>0.25</real>
</dict></plist>)";
    }
    RefPtr<ParticleSystemQuad> p = ParticleSystemQuad::create(path);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.25f);
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    frames(14);
    EXPECT_NE(p->getParent(), nullptr);
    frames(1);
    EXPECT_EQ(p->getParent(), nullptr);
    std::remove(path.c_str());
}
