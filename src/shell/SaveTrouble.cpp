#include "shell/SaveTrouble.h"

#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/SqliteStore.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"
#include "shell/StoreOption.h"

using namespace platform;

namespace {

// [SECTION] State

struct SaveTrouble {
    bool failing = false;      // the last save failed
    bool everFailed = false;   // since the process started
    std::string lastReported;  // the reason last written to standard error
    float sinceTry = 0;        // seconds since the last try while failing
};

SaveTrouble g_trouble;
const char* const kRetryKey = "retrySave";
constexpr int kNoticeZOrder = 100050;  // above the dialogs and the map's top bar

// [SECTION] The notice

// A dark strip along the bottom edge with one line of text, clear of the top bar and of the
// dialogs' titles and buttons; it takes no touches.
Node* makeNotice() {
    Size screen = Director::getInstance()->getWinSize();
    auto* strip = LayerColor::create(Color4B{60, 0, 0, 210}, screen.width, 28);
    strip->setName(kSaveProblemNoticeName);
    strip->setPosition(Vec2(0, 0));
    Label* text = Label::createWithSystemFont("Progress could not be saved - trying again", "", 16);
    text->setName("SaveProblemText");
    text->setPosition(Vec2(screen.width / 2, 14));
    strip->addChild(text);
    return strip;
}

// Keeps the notice on whatever scene is running now (scenes are replaced as the player goes).
void showNotice(bool shown) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    Node* notice = scene->getChildByName(kSaveProblemNoticeName);
    if (shown && !notice) scene->addChild(makeNotice(), kNoticeZOrder);
    if (!shown && notice) notice->removeFromParent();
}

void stopRetrying() {
    Director::getInstance()->getScheduler()->unschedule(kRetryKey, &g_trouble);
}

// Every frame while saves fail: the notice follows the scene, and every kSaveRetrySeconds the
// whole progress is saved again.
void retryStep(float dt) {
    showNotice(true);
    g_trouble.sinceTry += dt;
    if (g_trouble.sinceTry < kSaveRetrySeconds) return;
    g_trouble.sinceTry = 0;
    if (g_App) g_App->saveSetting();
}

}  // namespace

// [SECTION] Public functions

void reportSaveResult(bool saved, const std::string& problem) {
    if (!saved) {
        g_trouble.everFailed = true;
        const std::string reason = problem.empty() ? "the progress could not be saved" : problem;
        if (reason != g_trouble.lastReported)
            storeNotice(reason + "; the game keeps the progress and tries again every " +
                        std::to_string(static_cast<int>(kSaveRetrySeconds)) + " s");
        g_trouble.lastReported = reason;
        if (!g_trouble.failing) g_trouble.sinceTry = 0;
        g_trouble.failing = true;
        // Also after a restart, which forgets every timer.
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        if (!scheduler->isScheduled(kRetryKey, &g_trouble))
            scheduler->schedule(retryStep, &g_trouble, 0, false, kRetryKey);
        showNotice(true);
        return;
    }
    if (g_trouble.failing) {
        storeNotice("the progress is saved again");
        g_trouble.failing = false;
        stopRetrying();
        showNotice(false);
    }
    // A save kept without its backup: said once, nothing to show the player.
    if (!problem.empty() && problem != g_trouble.lastReported) storeNotice(problem);
    g_trouble.lastReported = problem;
}

bool flushAndReport(KeyValueStore* store) {
    const bool saved = store->flush();
    const auto* file = dynamic_cast<const SqliteStore*>(store);
    reportSaveResult(saved, file ? file->lastFailure() : "");
    return saved;
}

bool savesFailing() {
    return g_trouble.failing;
}

bool anySaveFailed() {
    return g_trouble.everFailed;
}

void resetSaveTrouble() {
    stopRetrying();
    g_trouble = SaveTrouble{};
}
