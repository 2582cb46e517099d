/*
 * Builds the loading screen and runs two independent frame timers: loadingStep does the
 * preparation by frame number and then changes the scene, while progressStep just moves the bar.
 * init fills the armature list before either timer runs, since loadingStep picks files from it by
 * position.
 */
#include "shell/LoadScene.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Armature.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "shell/DataFiles.h"
#include "shell/GameApp.h"
#include "shell/LevelLayer.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {
// The keys let a timer callback unschedule itself by name while the other keeps running.
constexpr const char* kLoadingTimer = "loadingStep";
constexpr const char* kProgressTimer = "progressStep";
}  // namespace

Scene* LoadScene::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be created, the caller still gets a scene, but an empty one.
    if (LoadScene* layer = LoadScene::create()) scene->addChild(layer);
    return scene;
}

LoadScene* LoadScene::create() {
    return createNode<LoadScene>();
}

bool LoadScene::init() {
    Layer::init();
    setName("LoadScene");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Sugary_glen/jewels_common/jewels.plist",
                                                             "Sugary_glen/jewels_common/jewels.pvr.ccz");
    Sprite* logo = Sprite::create("Sugary_glen/pic_logo/vatra_network_m.png");
    logo->setPosition(VIRT_WIDTH / 2, VIRT_HEIGHT / 2);
    addChild(logo);
    // The game's name under the logo, so the first screen says what is loading.
    Label* title = Label::createWithBMFont("font/title_white.fnt", "Sugary Glen");
    title->setPosition(VIRT_WIDTH / 2, VIRT_HEIGHT / 2 - 180);
    title->setScale(1.4f);
    addChild(title);
    initArmatureData();
    schedule([this](float dt) { loadingStep(dt); }, 0, kLoadingTimer);
    schedule([this](float dt) { progressStep(dt); }, 0, kProgressTimer);
    // loadingStep increments before it tests the number, so its first call works as frame 1.
    m_nFrame = 0;
    Size visible = Director::getInstance()->getVisibleSize();
    Sprite* frame = Sprite::create("Sugary_glen/pic_logo/loading_bg.jpg");
    frame->setPosition(visible.width * 0.5f, visible.height * 0.1f);
    addChild(frame, 1);
    m_bar = ProgressTimer::create(Sprite::create("Sugary_glen/pic_logo/loading_bar.jpg"));
    m_bar->setType(ProgressTimerType::BAR);
    // Midpoint x 0 with a change rate of 1 across and 0 down makes the bar grow from its left edge
    // at full height.
    m_bar->setMidpoint({0, 1});
    m_bar->setBarChangeRate({1, 0});
    m_bar->setPosition(frame->getPosition());
    m_bar->setPercentage(0);
    m_bar->setName("loading_bar");
    addChild(m_bar, 2);
    return true;
}

// Builds a list of 13 files, two from a numbered pattern and eleven by name. The position in the
// list decides the frame on which loadingStep loads the file. Clearing first keeps a repeated call
// from doubling the entries.
void LoadScene::initArmatureData() {
    char path[128];
    m_armatureFiles.clear();
    for (int n : {2, 4}) {
        snprintf(path, sizeof path, "Sugary_glen/animations/bufxiaoguo%d/bufxiaoguo%d.ExportJson", n, n);
        m_armatureFiles.push_back(path);
    }
    for (const char* file :
         {"Sugary_glen/animations/boomzhadan.ExportJson", "Sugary_glen/animations/dituguang.ExportJson",
          "Sugary_glen/animations/starbaozha/starbaozha.ExportJson",
          "Sugary_glen/animations/coins_dh.ExportJson", "Sugary_glen/animations/pig.ExportJson",
          "Sugary_glen/animations/beizi.ExportJson", "Sugary_glen/animations/qiqiu.ExportJson",
          "Sugary_glen/animations/taintianquan.ExportJson", "Sugary_glen/animations/fangzi.ExportJson",
          "Sugary_glen/animations/dangao.ExportJson", "Sugary_glen/animations/huoshan.ExportJson"})
        m_armatureFiles.push_back(file);
}

void LoadScene::ParseXmlForStar() {
    readStarRewards();
}
void LoadScene::ParseXmlEDLB() {
    readDailyGifts();
}
void LoadScene::ParseXmlForHelp() {
    readHelpItems();
}
void LoadScene::ParseXmlForToDay() {
    readDailyQuests();
}

void LoadScene::loadingStep(float) {
    const int c = ++m_nFrame;
    // The timer is removed before the scene change so that this branch cannot run again and start
    // a second transition while the first is in progress.
    if (c > kLoadingFrames) {
        unschedule(kLoadingTimer);
        Director::getInstance()->replaceScene(
            TransitionScene::create(TransitionKind::FlipX, 0.5f, LevelLayer::scene()));
        return;
    }
    // Frame 3 loads entry 0 and frame 39 loads entry 12, the last one. From frame 42 on the size
    // check stops the index from running past the list, so a longer list needs enough frames: 120
    // frames have room for 40 files.
    if (c % 3 == 0 && c / 3 <= static_cast<int>(m_armatureFiles.size()))
        ArmatureDataManager::getInstance()->addArmatureFileInfo(m_armatureFiles[c / 3 - 1]);
    if (c == 20) ParseXmlForHelp();
    if (c == 40) ParseXmlForToDay();
    if (c == 60) ParseXmlForStar();
    if (c == 80) ParseXmlEDLB();
    // Frame 2 passes 1 and frame 120 passes 60, so soundInit sees consecutive step numbers.
    if (c % 2 == 0 && g_App) g_App->soundInit(c / 2);
}

// The bar creeps forward at random; it is not tied to the work done.
void LoadScene::progressStep(float) {
    // lrand48 gives 0 to 2^31 - 1, so the product scales it to a step between 0 and 1.5. The
    // average of 0.75 brings the bar to about 90 after 120 frames, so it may well be short of full
    // when the scene changes.
    m_fPercent += static_cast<float>(static_cast<double>(lrand48()) * (1.0 / 2147483648.0)) * 1.5f;
    if (m_fPercent > 100) {
        m_fPercent = 100;
        unschedule(kProgressTimer);
    }
    m_bar->setPercentage(m_fPercent);
}
