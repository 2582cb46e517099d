#include "FuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "board/BoardSession.h"
#include "host/BridgeHelper.h"
#include "host/CPPNativeCallHandler.h"
#include "host/HostAsker.h"
#include "host/HostTransport.h"
#include "host/SDKUtil.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/SqliteStore.h"
#include "platform/UILayout.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

namespace fs = std::filesystem;
using namespace platform;

namespace fuzz {

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kBoardFrames = 60;  // one second of the board's cycle after a load

// A folder of this process's own for the files an input is written to; removed at exit.
const fs::path& scratch() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("sugary-fuzz-" + std::to_string(getpid()));
        fs::create_directories(f);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("sugary-fuzz-" + std::to_string(getpid())), ignored);
        });
        return f;
    }();
    return folder;
}

void writeFile(const fs::path& path, const uint8_t* data, size_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Empties a folder so one input's files (a set-aside save, a journal) never meet the next.
void clearFolder(const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) fs::remove_all(entry.path(), ignored);
}

void stepFrames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->step(kFrame);
}

// Records the game's outgoing host messages and forgets them: the answers come from the input.
class QuietTransport : public HostTransport {
public:
    bool send(const std::string&) override { return true; }
};

}  // namespace

// [SECTION] Level file through board load

int level(const uint8_t* data, size_t size) {
    static const fs::path folder = [] {
        fs::path f = scratch() / "level";
        fs::create_directories(f);
        // Level fixtures name their tileset file beside them.
        std::error_code ignored;
        fs::copy_file(fs::path(SUGARY_SOURCE_DIR) / "tests/fixtures/levels/elements.tsx", f / "elements.tsx",
                      fs::copy_options::overwrite_existing, ignored);
        return f;
    }();
    const fs::path file = folder / "level.tmx";
    writeFile(file, data, size);
    LogCapture quiet;
    BoardSession::seed(1);
    BoardSession::setLevelNumber(10);
    {
        BoardSession session;
        std::string error;
        if (session.load(file.string(), 10, &error)) {
            for (int i = 0; i < kBoardFrames; ++i) session.stepFrame();
        }
    }
    AutoreleasePool::drain();
    return 0;
}

// [SECTION] UI layout and its timeline

int layout(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LogCapture quiet;
    Director::reset();
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    std::string error;
    if (Node* root = CSLoader::createNodeFromJson(text, "fuzz.csb", error)) {
        scene->addChild(root);
        if (ActionTimeline* timeline = CSLoader::createTimelineFromJson(text, "fuzz.csb", error)) {
            root->runAction(timeline);
            timeline->gotoFrameAndPlay(0, false);
            stepFrames(3);
            for (const char* name : {"open", "idle", "close"})
                if (timeline->play(name, true)) stepFrames(2);
            timeline->gotoFrameAndPlay(-5, 1 << 30, true);
            stepFrames(2);
        }
        root->removeFromParent();
    }
    Director::reset();
    AutoreleasePool::drain();
    return 0;
}

// [SECTION] XML data files

int xml_data(const uint8_t* data, size_t size) {
    // The loading screen reads its four data files by name under the resource root; the input
    // is written as each of them (and as a particle file, the other XML the game reads).
    static const fs::path root = scratch() / "xml_data";
    static const char* const kFiles[] = {"Sugary_glen/starrewards.xml", "Sugary_glen/dailygift.xml",
                                         "Sugary_glen/help.xml", "Sugary_glen/today.xml",
                                         "Sugary_glen/particles/fuzz.plist"};
    for (const char* name : kFiles) writeFile(root / name, data, size);
    FileUtils* files = FileUtils::getInstance();
    const std::string previousRoot = files->getResourceRoot();
    files->setResourceRoot(root.string());
    LogCapture quiet;

    float duration = 0;
    (void)readParticleFileDuration("Sugary_glen/particles/fuzz.plist", duration);
    // Data readers: the readers of the four files above are called here, each as the loading
    // screen calls it. Until they exist the particle reader is the XML path fuzzed.

    files->setResourceRoot(previousRoot);
    return 0;
}

// [SECTION] Host answers

int host_answer(const uint8_t* data, size_t size) {
    // First byte: which requests wait for an answer (a video, a video-ready check, a coin
    // pack); the rest: answers, one per line, a frame passing between them.
    const uint8_t asks = size ? data[0] : 0;
    const std::string text(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
    LogCapture quiet;
    KeyValueStore::useMemoryBackend();
    Director::reset();
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    BridgeHelper::setTransport(std::make_shared<QuietTransport>());
    SDKUtil::setMusicEnabledSource([] { return false; });
    {
        SDKUtil sdk;
        auto asker = std::make_unique<HostAsker>();
        int heard = 0;
        if (asks & 1)
            sdk.playVideo(
                *asker, [&](int) { ++heard; }, static_cast<VideoType>((asks >> 3) % 6));
        if (asks & 2)
            sdk.hasVideo(
                *asker, [&](int) { ++heard; }, static_cast<VideoType>((asks >> 5) % 6));
        if (asks & 4)
            sdk.buyCoin(
                *asker, [&](int, int) { ++heard; }, 1000 + (asks >> 4) % 8);
        size_t start = 0;
        for (int answers = 0; start <= text.size() && answers < 64; ++answers) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            CPPNativeCallHandler(text.substr(start, end - start));
            stepFrames(1);
            // Half way through, the asking screen leaves: later answers must find nobody.
            if (answers == 1 && (asks & 0x80)) asker.reset();
            start = end + 1;
        }
        (void)heard;
    }
    BridgeHelper::setTransport(nullptr);
    BridgeHelper::RemoveSelectorsInGroup("Ads_Group");
    BridgeHelper::RemoveSelectorsInGroup("User_Group");
    SDKUtil::setMusicEnabledSource({});
    Director::reset();
    AutoreleasePool::drain();
    return 0;
}

// [SECTION] Player's save file

int store(const uint8_t* data, size_t size) {
    static const fs::path folder = scratch() / "store";
    clearFolder(folder);
    const fs::path file = folder / "progress.db";
    writeFile(file, data, size);
    LogCapture quiet;
    Clock::useVirtual(1.7e9);
    StoreOpenResult opened = SqliteStore::open(file.string());
    if (opened.store) {
        KeyValueStore::setInstance(std::move(opened.store));
        bool saved = false;
        int coins = 0;
        {
            GameApp app;
            app.loadSetting();
            saved = app.saveSetting();
            coins = g_nCoin;
        }
        // What a save reported as kept must be there at the next start.
        if (saved) {
            KeyValueStore::useMemoryBackend();  // closes the file
            StoreOpenResult again = SqliteStore::open(file.string());
            if (!again.store || again.store->getIntegerForKey("coin", -1) != coins) {
                fprintf(stderr, "fuzz store: a save reported kept was not read back (%s)\n",
                        again.message.c_str());
                std::abort();
            }
        }
    }
    KeyValueStore::useMemoryBackend();
    Clock::useReal();
    return 0;
}

const std::vector<Target>& targets() {
    static const std::vector<Target> list = {
        {"level", level}, {"layout", layout}, {"xml_data", xml_data}, {"host_answer", host_answer},
        {"store", store},
    };
    return list;
}

}  // namespace fuzz
