/*
 * Plays the real game from a script and times its frames. The constructor sets up the process-wide
 * director, resources, store and host plus an offscreen picture, so two instances must not live at
 * once. The script runner steps the game through the same frame function that a caller may use
 * inside a shot callback, so both kinds of frame land in one timing record.
 */
#include "ScreenFrames.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <ctime>

#include "board/GameBoard.h"
#include "host/SubstituteHost.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/SdlOffscreen.h"
#include "platform/Sprite.h"
#include "play/GameLayer.h"
#include "shell/GameApp.h"
#include "shell/LoadScene.h"
#include "shell/PlayerState.h"
#include "shell/ScreenScript.h"

using namespace platform;

// The play and cascade shots fall on the same moment, with no wait between them: the turns of the
// cascade are made by the caller inside its shot callback.
const char* const kScreenFramesScript = R"(
wait 3.6                 # loading, the map, level 1's intro opening by itself
key back                 # the intro closes
wait 1.5
shot map
tap level_1
wait 1
tap Button_play
wait 6                   # the heart flies, the play screen fades in, the targets banner goes
tap onNext
wait 0.2
tap onNext
wait 0.2
tap onNext
wait 2
shot play
shot cascade
tap OnPause
wait 1
shot pause
tap Button_close
wait 1
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
swap hint
wait 8                   # the stars, the buttons and the count-up
shot complete
)";

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr Color4B kBackdrop{20, 12, 32, 255};

bool loadingSceneRuns() {
    Scene* running = Director::getInstance()->getRunningScene();
    // During a transition the running scene is the transition itself, so its frames already count
    // as after loading.
    if (!running || dynamic_cast<TransitionScene*>(running)) return false;
    for (Node* child : running->getChildren())
        if (dynamic_cast<LoadScene*>(child)) return true;
    return false;
}
}  // namespace

// Time the thread spends asleep or preempted is left out. Only the difference of two readings
// means anything.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

ScreenFrames::ScreenFrames(int pixelWidth, int pixelHeight) {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    Director::reset();
    Director::getInstance()->setDesignResolutionSize(512, 911, ResolutionPolicy::ExactFit);
    FileUtils* files = FileUtils::getInstance();
    // The root and search path come before the sprite sheets, whose names are relative.
    files->setResourceRoot(SUGARY_SOURCE_ASSETS);
    files->addSearchPath("csb_ui_glen");
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Sugary_glen/jewels_common/jewels.plist");
    frames->addSpriteFramesWithFile("Sugary_glen/game/game.plist");
    frames->addSpriteFramesWithFile("Sugary_glen/plist/metor.plist");
    frames->addSpriteFramesWithFile("Sugary_glen/plist/belt2.plist");
    KeyValueStore::useMemoryBackend();
    m_host = SubstituteHost::install(HostOptions{});
    // On failure the target stays null, which ok() and run() report.
    m_target = SdlOffscreen::create(pixelWidth, pixelHeight, m_error);
}

ScreenFrames::~ScreenFrames() {
    // The director was given a pointer into the target, so it lets go of the canvas before the
    // target is freed.
    Director::getInstance()->setCanvas(nullptr);
    m_target.reset();
    Director::reset();
    m_host.reset();
}

int ScreenFrames::run(const std::string& script, const std::function<void(const std::string&)>& at) {
    if (!m_target) return 1;
    m_afterLoading.clear();
    // Room for 65536 frames, about 18 minutes at 60 a second.
    m_afterLoading.reserve(1 << 16);  // the frames' own record allocates nothing while they run
    ScreenScriptOptions options;
    options.seed = 1;
    options.clockStart = 1798761600;  // 2027-01-01, so every run has the same day
    // SUGARY_FRAME_SHOTS=DIR writes DIR/NAME.png at each shot, drawn as the frames are:
    // pictures of the same moments on the same clock, to hold two builds side by side.
    const char* shots = std::getenv("SUGARY_FRAME_SHOTS");
    options.shot = [&](const std::string& name, std::string&) {
        // The picture is saved before the callback, which may step frames and draw over it.
        if (shots && m_drawing) m_target->saveScreenshot(std::string(shots) + "/" + name + ".png");
        at(name);
        return true;
    };
    options.stepFrame = [this] { frame(); };
    int code = runScreenScript(script, options);
    Director::getInstance()->setCanvas(nullptr);
    return code;
}

// Needs ok() while drawing is on, as the target is used unchecked.
void ScreenFrames::frame() {
    // Asked before the step, so the frame that leaves the loading scene still counts as loading,
    // and before the clock starts, so the search is not timed.
    const bool loading = loadingSceneRuns();
    double start = threadSeconds();
    Director* director = Director::getInstance();
    director->setCanvas(m_drawing ? &m_target->canvas() : nullptr);
    if (m_drawing) m_target->beginFrame(kBackdrop);
    director->step(kFrame);
    if (m_drawing) m_target->finishFrame();
    if (!loading) m_afterLoading.push_back(threadSeconds() - start);
    if (g_App) g_App->lifeTimer().catchUp();
}

bool ScreenFrames::swapWhenSettled() {
    GameBoard* board = GameBoard::g_this;
    GameLayer* play = GameLayer::getInstance();
    if (!board || !play || play->m_bWin || !board->canTakeTouch() || !board->isSettled()) return false;
    int cell = -1, dir = 0;
    if (board->findBestTip(&cell, &dir) != 1 || cell < 0) return false;
    // Indexed by the hint's direction: 1 up, 2 down, 3 left, 4 right. Direction 3 ends the touch
    // 40 units left of the cell's centre.
    static const Vec2 kSlide[5] = {{0, 0}, {0, 40}, {0, -40}, {-40, 0}, {40, 0}};
    Vec2 start = GameBoard::cellCentre(cell);
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(board->convertToWorldSpace(start));
    events->dispatchTouchEnded(board->convertToWorldSpace(start + kSlide[dir]));
    return true;
}
