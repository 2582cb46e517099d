// Damaged layout files: thousands of seeded mutations of the good dialog (flipped bytes,
// cut files, stray JSON, huge or negative numbers, dropped fields) must each give either a
// whole tree, shown and animated safely, or none with an error line naming the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineTestSupport.h"
#include "FormatMutator.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/UILayout.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kJsonFragments = {
    "{",
    "}",
    "[",
    "]",
    ",",
    ":",
    "\"",
    "null",
    "true",
    "-",
    "\\u0000",
    "\\ud800",
    "{\"kind\": \"Node\"}",
    "{\"kind\": \"ListView\", \"children\": [{\"kind\": \"Sprite\"}]}",
    "{\"kind\": \"Button\", \"size\": [-1e39, 1e39], \"scale\": -0}",
    "{\"kind\": \"Text\", \"fontSize\": 1e38, \"text\": \"\"}",
    "{\"kind\": \"LoadingBar\", \"percent\": -1e30, \"direction\": \"up\"}",
    "{\"kind\": \"Layout\", \"backgroundColor\": [256, -1, 0.5], \"backgroundOpacity\": 999}",
    "\"children\": 7,",
    "\"children\": [[]],",
    "\"zOrder\": 2147483647,",
    "\"tag\": -2147483648,",
    "\"opacity\": -5,",
    "\"anchor\": [1e308, -1e308],",
    "\"itemsMargin\": -1e30,",
    "{\"frame\": -2147483648, \"value\": [1, 2]}",
    "{\"frame\": 2147483647, \"value\": 1e38}",
    "{\"name\": \"x\", \"start\": 2147483647, \"end\": -2147483648}",
    "\"duration\": 2147483647,",
    "\"ease\": \"bounce\",",
};

std::string readFile(const fs::path& path) {
    return enginetest::readTextFile(path.string());
}
void writeFile(const fs::path& path, const std::string& text) {
    enginetest::writeTextFile(path.string(), text);
}

class UILayoutFuzzTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failed delete from throwing, so the base TearDown still
        // runs.
        fs::remove_all(m_dir, ignored);
        EngineTest::TearDown();
    }

    // Loads the case as a screen does, shows it, plays its timeline (every named range and
    // the whole) for a few frames, and removes it again.
    void readCase(const std::string& text, const std::string& what) {
        writeFile(m_dir / "case.csb.json", text);
        // The string starts non-empty so that a loader which leaves it untouched on success fails
        // the empty check below.
        std::string error = "stale";
        Node* root = CSLoader::createNode("case.csb", error);
        if (!root) {
            EXPECT_FALSE(error.empty()) << what << ": refused without a reason";
            // rfind with position 0 can match only at the very start, so this is a "starts with"
            // test; a leftover "stale" fails it too.
            EXPECT_EQ(error.rfind("case.csb.json: ", 0), 0u)
                << what << ": error does not name the file: " << error;
            ++m_refused;
            return;
        }
        EXPECT_TRUE(error.empty()) << what << ": a loaded layout reports '" << error << "'";
        ++m_loaded;
        scene->addChild(root);
        std::string timelineError = "stale";
        // The timeline is read from the same file in a second call, and may be refused although
        // the tree loaded. Such a case still counts as loaded.
        ActionTimeline* timeline = CSLoader::createTimeline("case.csb", timelineError);
        if (timeline) {
            EXPECT_TRUE(timelineError.empty()) << what;
            root->runAction(timeline);
            timeline->gotoFrameAndPlay(0, false);
            frames(3);
            // "x" is the range in the fragments whose start lies after its end. play() returns
            // false for a name the timeline lacks, and that name is skipped.
            for (const char* name : {"open", "idle", "x"}) {
                if (timeline->play(name, true)) frames(2);
            }
            timeline->gotoFrameAndPlay(-5, 1 << 30, true);
            frames(2);
            timeline->gotoFrameAndPause(1 << 30);
        } else {
            EXPECT_FALSE(timelineError.empty()) << what << ": timeline refused without a reason";
        }
        frames(1);
        // Leave the scene first, then drain, so that the pool's references to this case's objects
        // go before the next case is built.
        root->removeFromParent();
        AutoreleasePool::drain();
    }

    // The process id keeps test processes running side by side from overwriting each other's case
    // file.
    fs::path m_dir = fs::temp_directory_path() / ("sugary_layout_fuzz_" + std::to_string(getpid()));
    int m_loaded = 0, m_refused = 0;

private:
    // Must stay declared after m_dir: members are initialised in declaration order, and this one
    // reads m_dir.
    enginetest::ResourceRootOverride m_root{m_dir.string(), {}};
};

}  // namespace

TEST_F(UILayoutFuzzTest, DamagedLayoutsGiveAWholeTreeOrNoneWithAnError) {
    LogCapture quiet;
    const fs::path fixtures = SUGARY_FIXTURES;
    constexpr uint32_t kCasesPerSource = 2000;
    for (const char* source : {"layouts/testDialog.csb.json", "layouts/noTimeline.csb.json"}) {
        std::string good = readFile(fixtures / source);
        ASSERT_FALSE(good.empty()) << source;
        for (uint32_t seed = 1; seed <= kCasesPerSource; ++seed) {
            // A new mutator for each seed makes a case depend on its source and seed alone, so the
            // seed in a failure message is enough to repeat it.
            enginetest::FormatMutator mutator(seed, kJsonFragments);
            std::string what;
            std::string damaged = mutator.mutate(good, what);
            readCase(damaged, std::string(source) + " seed " + std::to_string(seed) + ": " + what);
            if (HasFatalFailure()) return;
        }
    }
    // The two counts add up to 4000 when the loops finish. These floors stop the test from passing
    // when nearly every case falls on one side and the other side's checks hardly run.
    EXPECT_GT(m_loaded, 100);
    EXPECT_GT(m_refused, 1000);
}

// Timeline keys at the far ends of the frame range, played across the whole range.
TEST_F(UILayoutFuzzTest, KeysAtTheEndsOfTheFrameRangeAnimateSafely) {
    // The keys are 4294967295 frames apart, more than a 32-bit int holds, so the span has to be
    // computed in a wider type. Frame 0 lies 2147483648 frames after the first key, a fraction of
    // about 0.5, and 0.5 * 360 gives 180.
    const std::string text =
        "{\"root\": {\"kind\": \"Node\", \"name\": \"Layer\", \"children\": [{\"kind\": \"Node\", \"name\": "
        "\"a\"}]},"
        " \"timeline\": {\"duration\": 2147483647, \"tracks\": [{\"node\": \"a\", \"property\": \"rotation\","
        " \"keys\": [{\"frame\": -2147483648, \"value\": 0}, {\"frame\": 2147483647, \"value\": 360}]}]}}";
    writeFile(m_dir / "case.csb.json", text);
    Node* root = CSLoader::createNode("case.csb");
    ActionTimeline* timeline = CSLoader::createTimeline("case.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(timeline, nullptr);
    scene->addChild(root);
    root->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    // Frame 0 is halfway between the keys.
    EXPECT_NEAR(root->getChildByName("a")->getRotation(), 180.f, 0.01f);
}

// Numbers no node field can hold are refused by name, wherever they appear.
TEST_F(UILayoutFuzzTest, NumbersBeyondFloatRangeAreRefusedByField) {
    struct Case {
        const char* what;
        std::string json;
        const char* errorPart;
    };
    // Leaves the document and the root node open after a comma, so each case adds a field and
    // closes both braces itself.
    const std::string head = "{\"root\": {\"kind\": \"Node\", \"name\": \"Layer\", ";
    const Case cases[] = {
        {"position", head + "\"position\": [1e300, 0]}}", "field 'position'"},
        {"uniform scale", head + "\"scale\": -1e39}}", "field 'scale'"},
        {"font size", head + "\"children\": [{\"kind\": \"Text\", \"name\": \"t\", \"fontSize\": 1e200}]}}",
         "field 'fontSize'"},
        {"timeline key",
         head + "\"children\": [{\"kind\": \"Node\", \"name\": \"a\"}]}, \"timeline\": {\"duration\": "
                "10, \"tracks\": [{\"node\": \"a\", \"property\": \"rotation\", \"keys\": [{\"frame\": 0, "
                "\"value\": 1e300}]}]}}",
         "wrong kind"},
    };
    for (const Case& c : cases) {
        writeFile(m_dir / "case.csb.json", c.json);
        std::string nodeError, timelineError;
        Node* root = CSLoader::createNode("case.csb", nodeError);
        ActionTimeline* timeline = CSLoader::createTimeline("case.csb", timelineError);
        // The first three cases fail in the tree, so nodeError is checked. In the last the tree is
        // sound and the bad key value refuses the timeline, so the text comes from timelineError.
        const std::string& error = root ? timelineError : nodeError;
        EXPECT_TRUE(root == nullptr || timeline == nullptr) << c.what;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
    }
}
