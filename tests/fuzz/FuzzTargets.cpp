#include "FuzzTargets.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "board/BoardSession.h"
#include "board/ElementCatalogue.h"
#include "host/BridgeHelper.h"
#include "host/CPPNativeCallHandler.h"
#include "host/HostAsker.h"
#include "host/HostOptions.h"
#include "host/HostTransport.h"
#include "host/SDKUtil.h"
#include "host/SubstituteHost.h"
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
#include "play/HelpLayer.h"
#include "rewards/DailyGift.h"
#include "rewards/DailyQuests.h"
#include "rewards/StarLayer.h"
#include "shell/DataFiles.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"
#include "shell/ScreenScript.h"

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

// What the game does with the four lists: the star dialog's stages and gifts, the daily gift,
// the daily quests of a player at a level from `level`, and the tutorial of each level the
// help file names (at most a few), stepped through on a small board as the play screen does.
void useDataLists(uint8_t level) {
    g_nAvailableLevelIndex = 1 + level % kLevelCount;
    for (int n = 0; n < kLevelCount; ++n) g_nLevelStars[n] = (n * 7 + level) % 4;
    for (const STARS& stage : stars) {
        (void)starsCollected(stage);
        if (starStageReady(stage)) grantStarGift(starGiftOf(stage));
    }
    for (const GIFTEDS& gift : gift_eds) {
        (void)giftEntriesOf(gift);
        grantDailyGift(gift);
    }
    for (int turn = 0; turn < kQuestSlots + 1; ++turn) {
        advanceDailyQuests();
        for (int k = 0; k < kQuestSlots; ++k) {
            if (d_ms.state[k] != kQuestOpen) continue;
            for (int id = 0; id <= kElementCount; ++id) countDailyQuest(id);
            grantQuestReward(d_ms.slots[k].rewardId, d_ms.slots[k].rewardAmount);
            d_ms.state[k] = kQuestCollected;
        }
    }

    std::vector<int> levels;
    for (const HELP_ITEM& item : m_helpItems)
        if (levels.size() < 3 && std::find(levels.begin(), levels.end(), item.level) == levels.end())
            levels.push_back(item.level);
    if (levels.empty()) return;
    Director::reset();
    BoardSession::seed(1);
    BoardSession session;
    static const std::string kBoard = std::string(SUGARY_SOURCE_DIR) + "/tests/fixtures/levels/play_win.tmx";
    std::string error;
    if (!session.load(kBoard, 10, &error)) return;
    // The board's session runs a scene of its own; the overlay goes over it as on the play screen.
    Director* director = Director::getInstance();
    if (!director->getRunningScene()) director->runWithScene(Scene::create());
    Scene* scene = director->getRunningScene();
    for (int n : levels) {
        for (bool boosterMode : {false, true}) {
            RefPtr<HelpLayer> help(HelpLayer::create(session.board()));
            scene->addChild(help.get());
            help->configure_layers(n, 1, boosterMode);
            for (int step = 0; step < 4 && help->isActive(); ++step) {
                Director::getInstance()->stepFrames(2, kFrame);
                help->onNext(nullptr);
            }
            help->showNext(n);
            help->removeFromParent();
        }
    }
    Director::reset();
}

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
    const std::vector<std::string> previousPaths = files->getSearchPaths();
    files->setResourceRoot(root.string());
    // Pictures, fonts and layouts of the screens that use the lists come from the game.
    files->setSearchPaths({previousRoot, previousRoot + "/csb_ui_glen", "csb_ui_glen"});
    LogCapture quiet;
    KeyValueStore::useMemoryBackend();
    resetPlayerState();

    float duration = 0;
    (void)readParticleFileDuration("Sugary_glen/particles/fuzz.plist", duration);
    readStarRewards();
    readDailyGifts();
    readHelpItems();
    readDailyQuests();
    useDataLists(size ? data[0] : 0);

    stars.clear();
    gift_eds.clear();
    m_helpItems.clear();
    m_dailyItems.clear();
    resetPlayerState();
    files->setResourceRoot(previousRoot);
    files->setSearchPaths(previousPaths);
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

// [SECTION] The whole game

namespace {

// Names a script can tap: the map's bars and level buttons, the dialogs' buttons.
const char* const kTapNames[] = {
    "Button_play",  "Button_close",  "Button_get",     "Button_ad",        "Button_buy",   "Button_contine",
    "Button_faild", "Button_retry",  "Button_home",    "Button_next",      "Button_shop",  "Button_fill",
    "Button_1",     "Button_2",      "Button_3",       "Button_tool1",     "Button_tool2", "Button_tool3",
    "Button_day1",  "Button_music1", "Button_sound1",  "Button_mianlevel", "onNext",       "onBuyLife",
    "onAddCoin",    "onShop",        "onBack",         "onToday",          "onSign",       "onSlot",
    "onStar",       "onDaily",       "showBackpackUI", "closeBackpackUI",  "addBackpack",  "level_1",
    "level_2",      "level_3",       "onPause",
};

// Three bytes a step: what to do, then two numbers for it.
std::string stepOf(uint8_t what, uint8_t a, uint8_t b) {
    char line[96];
    switch (what % 11) {
        case 0:
            snprintf(line, sizeof line, "wait %.2f", a / 20.0);
            break;
        case 1:
            snprintf(line, sizeof line, "tap %s", kTapNames[a % std::size(kTapNames)]);
            break;
        case 2:
            snprintf(line, sizeof line, "tap %d,%d", a * 2, b * 911 / 255);
            break;
        case 3:
            snprintf(line, sizeof line, "drag %d,%d %d,%d", a * 2, b * 911 / 255, (a * 7) % 512,
                     (b * 13) % 911);
            break;
        case 4:
            snprintf(line, sizeof line, "swap %d,%d,%d", a % 11, b % 11, 1 + (a / 11 + b) % 4);
            break;
        case 5:
            snprintf(line, sizeof line, "swap hint");
            break;
        case 6:
            snprintf(line, sizeof line, "key %s", a % 2 ? "back" : "menu");
            break;
        case 7:
            snprintf(line, sizeof line, "clock +%d", a * b * 10);
            break;
        case 8:
            if (a % 2)
                snprintf(line, sizeof line, "restart");
            else
                snprintf(line, sizeof line, "restart +%d", b * 600);
            break;
        case 9:
            snprintf(line, sizeof line, "dump");
            break;
        default:
            snprintf(line, sizeof line, "wait 1.5");
            break;
    }
    return line;
}

}  // namespace

std::string gameScript(const uint8_t* data, size_t size) {
    constexpr size_t kMaxSteps = 40;
    std::string script = "wait 3.6\n";  // loading, the map
    size_t steps = 0;
    for (size_t i = 1; i + 2 < size && steps < kMaxSteps; i += 3, ++steps)
        script += stepOf(data[i], data[i + 1], data[i + 2]) + "\n";
    return script;
}

int game(const uint8_t* data, size_t size) {
    // First byte: the host's answers (succeed, fail, never) and the seed; then steps, three
    // bytes each, on the whole game from start-up on a fresh store.
    const uint8_t setup = size ? data[0] : 0;
    const std::string script = gameScript(data, size);

    LogCapture quiet;
    KeyValueStore::useMemoryBackend();
    resetPlayerState();
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(defaultResourceRoot());
    HostOptions hostOptions;
    hostOptions.mode = static_cast<HostOptions::Mode>(setup % 3);
    hostOptions.delaySeconds = 0.5f;
    auto host = SubstituteHost::install(hostOptions);
    static FILE* nowhere = std::fopen("/dev/null", "w");
    ScreenScriptOptions options;
    options.seed = setup / 3;
    parseScriptClock("2026-12-22 12:00:00", options.clockStart);
    options.out = options.err = nowhere;
    options.keepGoing = true;
    (void)runScreenScript(script, options);

    BridgeHelper::setTransport(nullptr);
    Director::reset();
    Clock::useReal();
    resetPlayerState();
    stars.clear();
    gift_eds.clear();
    m_helpItems.clear();
    m_dailyItems.clear();
    return 0;
}

const std::vector<Target>& targets() {
    static const std::vector<Target> list = {
        {"level", level}, {"layout", layout}, {"xml_data", xml_data}, {"host_answer", host_answer},
        {"store", store}, {"game", game},
    };
    return list;
}

}  // namespace fuzz
