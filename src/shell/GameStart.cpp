/*
 * Brings the game up and takes it down again, with the caller's pointer owning the application
 * object in between.
 */
#include "shell/GameStart.h"

#include "board/BoardSound.h"
#include "platform/Director.h"
#include "play/PreLevelBoosters.h"
#include "rewards/RewardDialogs.h"
#include "shell/LoadScene.h"
#include "shell/PlayerState.h"

std::unique_ptr<GameApp> startWholeGame() {
    auto app = std::make_unique<GameApp>();
    if (!app->start()) return nullptr;
    setBoardSoundPlayer([](int id) { playEffect(id); });
    installRewardDialogs();
    platform::Director::getInstance()->runWithScene(LoadScene::createScene());
    return app;
}

void endWholeGame(std::unique_ptr<GameApp>& app) {
    if (!app) return;
    app->saveSetting();
    // Screens save as they leave; they leave while the application object still exists.
    platform::Director::reset();
    // The destructor stops the timer thread and saves once more, so the globals may go back to
    // their start values only after it.
    app.reset();
    setBoardSoundPlayer({});
    resetPlayerState();
    isBFToolsSelect_1 = isBFToolsSelect_2 = isBFToolsSelect_3 = 0;
}
