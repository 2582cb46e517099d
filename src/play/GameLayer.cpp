// GameLayer: construction, the start of play, moves, the score counter, messages and leaving.
#include "play/GameLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/AnimationManager.h"
#include "board/BoardSound.h"
#include "board/GameBoard.h"
#include "board/LevelsData.h"
#include "platform/Action.h"
#include "platform/Armature.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/ProgressTimer.h"
#include "platform/Sprite.h"
#include "platform/UILayout.h"
#include "play/BoosterPanel.h"
#include "play/GameTagert.h"
#include "play/HelpLayer.h"
#include "play/PreLevelBoosters.h"
#include "rewards/WatchAD.h"
#include "shell/GameApp.h"
#include "shell/Loading.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr float W = VIRT_WIDTH;
constexpr float H = VIRT_HEIGHT;
constexpr float kBoardScale = 0.6329114f;
constexpr int kSoundButton = 12;
constexpr int kSoundStar = 40;
constexpr int kSoundFiveMoves = 50;
constexpr int kEffectStar = 11;

// The layer in play, not owned. initWithMode and onEnter set it; onExit and the destructor clear
// it only if it still points to them, since another layer may have taken over.
GameLayer* s_instance = nullptr;
// While true, getInstance answers null although s_instance keeps its value, so the layer comes
// back when the flag is cleared.
bool s_setAside = false;
std::string s_levelFile;  // a level file to play instead of the numbered one
// Why the last create failed; emptied at the start of each create.
std::string s_lastError;

// Art loaded since start-up, one flag per kind of level content.
bool kind_load[13] = {};

}  // namespace

// [SECTION] Construction and life

Scene* GameLayer::scene(GAME_MODE mode, int level) {
    // Gives null when the level cannot be loaded; lastError then tells why.
    GameLayer* layer = create(mode, level);
    if (!layer) return nullptr;
    Scene* s = Scene::create();
    s->addChild(layer);
    return s;
}

// The level argument is not used: the level played is g_nLevelIndex, or the file given to
// useLevelFile, so set these before calling.
GameLayer* GameLayer::create(GAME_MODE mode, int) {
    s_lastError.clear();
    auto* layer = new GameLayer();
    if (!layer->initWithMode(mode)) {
        // initWithMode publishes s_instance before the steps that can fail, so a failed layer has
        // to be withdrawn before it is deleted.
        if (s_instance == layer) s_instance = nullptr;
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameLayer* GameLayer::getInstance() {
    return s_setAside ? nullptr : s_instance;
}

void GameLayer::setAside(bool aside) {
    s_setAside = aside;
    BoardScreen::attach(aside ? nullptr : s_instance);
}

// The path stays in force for each later layer until an empty one is set. The level data and the
// board both load from it, so it must not change between the two.
void GameLayer::useLevelFile(const std::string& path) {
    s_levelFile = path;
}

const std::string& GameLayer::lastError() {
    return s_lastError;
}

GameLayer::~GameLayer() {
    if (s_instance == this) s_instance = nullptr;
    if (&BoardScreen::attached() == static_cast<BoardScreen*>(this)) BoardScreen::attach(nullptr);
    leaveHost();
}

bool GameLayer::initWithMode(GAME_MODE mode) {
    if (!Layer::init()) return false;
    setAnchorPoint({0, 0});
    m_nGameMode = mode;
    g_GamePause = g_GameOver = no_moves_flag = false;
    s_instance = this;
    BoardScreen::attach(s_setAside ? nullptr : this);

    AnimationManager* effects = AnimationManager::create();
    addChild(effects, 99998);
    m_animManager = effects;

    if (!getLevel_Info()) return false;
    if (!addGameBoard()) return false;
    initInfo();
    updateGameInfos();
    startUpdate();
    addBoosterTool();
    addAdUI();
    playMusic(kMusicLevel, true);
    return true;
}

void GameLayer::onEnter() {
    Layer::onEnter();
    // Repeated here because onExit clears the pointer and a layer can be entered again.
    s_instance = this;
    // Past the first level a short loading picture covers the screen while the level settles.
    if (g_nAvailableLevelIndex >= 2 && !m_bEntered)
        if (Loading* loading = Loading::create()) addChild(loading, 20000);
    // Keeps the loading picture to the first entry.
    m_bEntered = true;
}

void GameLayer::onExit() {
    // Leaving the level saves the player's progress (coins earned in bonus time, stars).
    if (g_App) g_App->saveSetting();
    leaveHost();
    Layer::onExit();
    if (s_instance == this) s_instance = nullptr;
    // Dropped only while the manager is this layer's own child; one that sits under another parent
    // is kept. updateGameInfos tests the pointer before it plays a star effect.
    if (m_animManager && m_animManager->getParent() == this) m_animManager = nullptr;
}

// Reads the level's data and builds what depends on it: the background, the stars and one icon
// with a label per target. On failure it leaves the reason in s_lastError, with a message of its
// own if the loader gave none.
bool GameLayer::getLevel_Info() {
    std::string error;
    LevelsData* levels = LevelsData::sharedUserData();
    m_GameData = s_levelFile.empty() ? levels->loadLevel(g_nLevelIndex, &error)
                                     : levels->loadLevelFile(g_nLevelIndex, s_levelFile, &error);
    if (!m_GameData) {
        s_lastError = error.empty() ? "level " + std::to_string(g_nLevelIndex) + " cannot be read" : error;
        return false;
    }
    char bg[64];
    // Picks background 0 to 5. The draw comes from the shared lrand48 sequence, so adding or
    // removing one here shifts each later result for the same seed.
    snprintf(bg, sizeof bg, "Sugary_glen/pic_game_bg/level_bg_%d.jpg", static_cast<int>(lrand48() % 6));
    m_pBg = Sprite::create(bg);
    m_pBg->setPosition(256, 455);
    m_pBg->setScale(563.2f / W, 1002.1f / H);
    addChild(m_pBg, 0);

    m_nMoves = m_GameData->moves;
    for (int i = 0; i < 3; ++i) m_fStarRatio[i] = m_GameData->starsRatio[i];
    // Must come before the sprites below, which look their pictures up by frame name in the loaded
    // sheets.
    addListTexture();
    static const float kStarX[3] = {-60, 0, 60};
    static const float kStarY[3] = {55, 85, 55};
    for (int i = 0; i < 3; ++i) {
        m_pStars[i] = Sprite::createWithSpriteFrameName("xin2.png");
        m_pStars[i]->setPosition(W * 0.505f + kStarX[i], H - kStarY[i]);
        addChild(m_pStars[i], 10);
    }

    // The slots, in file order; the level check keeps them to five with a need each.
    m_nTargetCount = std::min(m_GameData->targetCount, kMaxTargets);
    const float d = m_nGameMode == GAME_MODE_BOSS ? 80 : 85;
    for (int k = 0; k < m_nTargetCount; ++k) {
        m_nTargetKind[k] = m_GameData->targetKind[k];
        m_nTargetNeed[k] = m_GameData->targetNeed[k];
        m_nTargetGot[k] = 0;
        // Centres the row on the screen whatever the count: with a spacing of 85, three targets
        // stand at -85, 0 and +85 from the middle, and two at -42.5 and +42.5.
        Vec2 at(W / 2 - d * (m_nTargetCount - 1) * 0.5f + d * k, H * 0.735f);
        Sprite* icon = Sprite::createWithSpriteFrameName(targetIconPicture(m_nTargetKind[k]));
        icon->setPosition(at);
        // Icon and label start at scale 0, so they cannot be seen until afterTagertMoveBack grows
        // them.
        icon->setScale(0);
        addChild(icon, 3);
        // One icon is pushed per slot, so index k means the same target in m_targetIcons,
        // m_pTargetLabels and the kind, need and got arrays.
        m_targetIcons.pushBack(icon);
        Label* label = Label::createWithBMFont("font/score_white.fnt", std::to_string(m_nTargetNeed[k]),
                                               TextHAlignment::CENTER);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(at + Vec2(1, -20));
        label->setScale(0);
        label->setVisible(m_nGameMode != GAME_MODE_BOSS);
        addChild(label, 3);
        m_pTargetLabels[k] = label;
    }
    applyBoosterUnlocks();
    return true;
}

// Loads the art this level needs and has not yet had in this process. The flags in kind_load are
// shared by all layers, so a later level pays only for content that is new to it.
void GameLayer::addListTexture() {
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Marks the entry and answers true the first time only. It stands to the right of && below, so
    // a level without the content does not mark the art as loaded.
    auto once = [](int entry) {
        if (kind_load[entry]) return false;
        kind_load[entry] = true;
        return true;
    };
    const LevelInfo& info = *m_GameData;
    if (info.hasBelts && once(10)) frames->addSpriteFramesWithFile("Sugary_glen/plist/belt2.plist");
    if (info.hasBasketDrop && once(9)) frames->addSpriteFramesWithFile("Sugary_glen/plist/metor.plist");
    // The set common to all levels, loaded with the first one.
    if (once(2)) {
        char path[96];
        for (int i = 0; i <= 5; ++i) {
            snprintf(path, sizeof path, "Sugary_glen/animations/jewel_%d/jewel_%d.ExportJson", i, i);
            armatures->addArmatureFileInfo(path);
        }
        armatures->addArmatureFileInfo("Sugary_glen/animations/girl.ExportJson");
        armatures->addArmatureFileInfo("Sugary_glen/animations/bonus_time/bonus_time.ExportJson");
        armatures->addArmatureFileInfo("Sugary_glen/animations/TeXiao4.ExportJson");
        frames->addSpriteFramesWithFile("Sugary_glen/game/game.plist");
        frames->addSpriteFramesWithFile("Sugary_glen/jewels_common/jewels.plist");
    }
    // The entry stays unmarked while the newest level is 8 or lower, so the art still loads later
    // in the same run once level 9 is open.
    if (g_nAvailableLevelIndex > 8 && once(12))
        armatures->addArmatureFileInfo("Sugary_glen/animations/Props/daoju.ExportJson");
    if (info.hasInitMonsters && once(0)) {
        char path[96];
        for (int i = 0; i <= 12; ++i) {
            if (i == 6) continue;
            snprintf(path, sizeof path, "Sugary_glen/animations/guaiwu%d/guaiwu%d.ExportJson", i, i);
            armatures->addArmatureFileInfo(path);
        }
    }
    // guaiwu9 is also in the loop above, but a level can have hasMonsterMask without
    // hasInitMonsters, so this entry loads it for itself.
    if (info.hasMonsterMask && once(1)) {
        armatures->addArmatureFileInfo("Sugary_glen/animations/guaiwu9/guaiwu9.ExportJson");
        armatures->addArmatureFileInfo("Sugary_glen/animations/dishu/dishu.ExportJson");
    }
    if (info.hasLockMask && once(3))
        armatures->addArmatureFileInfo("Sugary_glen/animations/kuangbaozha/kuangbaozha.ExportJson");
    if (info.hasIceMask && once(4))
        armatures->addArmatureFileInfo("Sugary_glen/animations/icedonghua/icedonghua.ExportJson");
    if (info.hasBossMode && once(5)) {
        armatures->addArmatureFileInfo("Sugary_glen/animations/bossdaji/bossdaji.ExportJson");
        armatures->addArmatureFileInfo("Sugary_glen/animations/man.ExportJson");
        // The meteor's picture, without marking the basket art as loaded.
        if (!kind_load[9] && info.isBossLevel)
            frames->addSpriteFramesWithFile("Sugary_glen/plist/metor.plist");
    }
    if (info.hasChannels && once(6))
        armatures->addArmatureFileInfo("Sugary_glen/animations/xuanzhuan.ExportJson");
    if (info.isChocolate && once(7))
        armatures->addArmatureFileInfo("Sugary_glen/animations/shengcheng/shengcheng.ExportJson");
    // The shengcheng art belongs to entry 7 as well; either kind of level may come first, so both
    // load it.
    if (info.isVine && once(8)) {
        armatures->addArmatureFileInfo("Sugary_glen/animations/water.ExportJson");
        armatures->addArmatureFileInfo("Sugary_glen/animations/shengcheng/shengcheng.ExportJson");
    }
    if (info.hasCakes && once(11))
        armatures->addArmatureFileInfo("Sugary_glen/animations/cake/cake.ExportJson");
}

// Lays out the board and adds it at rest. Play is held twice, by the board's own pause and by
// g_GamePause; startPlay lifts the flag first and resumes the board a second later.
bool GameLayer::addGameBoard() {
    GameBoard* board = GameBoard::create();
    std::string error;
    bool loaded = s_levelFile.empty() ? board->loadLevel(g_nLevelIndex, &error)
                                      : board->loadLevelFile(g_nLevelIndex, s_levelFile, &error);
    if (!loaded) {
        s_lastError =
            error.empty() ? "the board cannot lay out level " + std::to_string(g_nLevelIndex) : error;
        return false;
    }
    board->setAnchorPoint({0, 0});
    board->setScale(kBoardScale);
    board->setCenterPos({W / 2, H / 2 - 100});
    board->onPause();
    addChild(board, 5);
    m_pGameBoard = board;
    g_GamePause = true;
    // The longer wait goes with the loading picture that onEnter puts up from level 2 on, so the
    // targets are not presented as soon as on the first level.
    float wait = g_nAvailableLevelIndex <= 1 ? 1.0f : 2.2f;
    board->runAction(
        Sequence::create(DelayTime::create(wait), CallFunc::create([this] { initGameTagetAni(); })));
    return true;
}

// Builds the displays around the board. The z-orders matter: the bar lies at 2, the curtain and
// the five-moves banner at 3, and the plate with its labels at 4, so the banner slides out from
// behind the plate.
void GameLayer::initInfo() {
    m_pBottle = Armature::create("beizi");
    m_pBottle->setPosition(W / 2, 460);
    m_pBottle->setVisible(false);
    addChild(m_pBottle, 1000);

    if (m_nGameMode == GAME_MODE_NORMAL) {
        for (int i = 0; i < 3; ++i) {
            m_pGirls[i] = Armature::create("girl");
            m_pGirls[i]->setPosition(W / 2, H * 0.82f);
            m_pGirls[i]->setScale(0.8f);
            // The three stand on the same spot, so only one may be visible at a time.
            m_pGirls[i]->setVisible(i == 0);
            addChild(m_pGirls[i], 1);
        }
        m_pGirls[0]->getAnimation()->play("girl_2");
    } else {
        addBoss();
    }

    Sprite* bar = Sprite::createWithSpriteFrameName("up_bar1.png");
    bar->setPosition(W / 2, H * 0.705f);
    addChild(bar, 2);
    Sprite* curtain = Sprite::createWithSpriteFrameName("curtain.png");
    curtain->setAnchorPoint({0.5f, 1});
    curtain->setPosition(W / 2, H + 20);
    addChild(curtain, 3);
    m_pFiveSteps = Sprite::createWithSpriteFrameName("5step.png");
    // Anchored at its bottom right corner and placed at the screen's top edge, the banner waits
    // wholly above the screen.
    m_pFiveSteps->setAnchorPoint({1, 0});
    m_pFiveSteps->setPosition(W - 5, H);
    m_pFiveSteps->setVisible(false);
    addChild(m_pFiveSteps, 3);
    Sprite* plate = Sprite::createWithSpriteFrameName("info.png");
    plate->setAnchorPoint({0.5f, 1});
    plate->setPosition(W / 2, H);
    addChild(plate, 4);

    m_pProgress = ProgressTimer::create(Sprite::createWithSpriteFrameName("up_bar3.png"));
    m_pProgress->setType(ProgressTimerType::RADIAL);
    m_pProgress->setMidpoint({0.5f, 0.5f});
    m_pProgress->setReverseDirection(true);
    m_pProgress->setPosition(W * 0.502f, H - 17);
    addChild(m_pProgress, 4);

    char text[16];
    // Three digits with leading zeros, so 7 shows as "007"; increaseMoves must use the same
    // format.
    snprintf(text, sizeof text, "%03d", m_nMoves);
    m_pMovesLabel = Label::createWithBMFont("Sugary_glen/game/moves_num.fnt", text, TextHAlignment::CENTER);
    m_pMovesLabel->setPosition(W * 0.737f, H - 25);
    addChild(m_pMovesLabel, 4);
    m_pScoreLabel = Label::createWithBMFont("Sugary_glen/game/score_num.fnt", "0", TextHAlignment::CENTER);
    m_pScoreLabel->setPosition(W / 2 + 2, H - 28);
    addChild(m_pScoreLabel, 4);
    m_pCoinLabel = Label::createWithBMFont("font/num1.fnt", std::to_string(g_nCoin));
    m_pCoinLabel->setAnchorPoint({0, 0.5f});
    m_pCoinLabel->setPosition(320, 884);
    m_pCoinLabel->setScale(0.65f);
    m_pCoinLabel->setVisible(false);
    addChild(m_pCoinLabel, 4);
    snprintf(text, sizeof text, "%03d", g_nLevelIndex);
    m_pLevelLabel = Label::createWithBMFont("Sugary_glen/game/moves_num.fnt", text);
    m_pLevelLabel->setAnchorPoint({0, 0.5f});
    m_pLevelLabel->setPosition(W * 0.21f, H - 26);
    addChild(m_pLevelLabel, 4);

    // Reset before initWithMode calls updateGameInfos and startUpdate, which would otherwise count
    // on from the last level's score and stars.
    g_nScore = 0;
    m_fShowScore = 0;
    m_fScoreStep = 0;
    for (float& got : m_fStarGot) got = 0;
    m_nStars = 0;
}

void GameLayer::addAdUI() {
    m_pVideoOffer = WatchAD::create(4);
    // Play goes on without an offer when none can be made.
    if (!m_pVideoOffer) return;
    m_pVideoOffer->setVisible(false);
    addChild(m_pVideoOffer, WatchAD::zOrderFor(4));
}

// Runs when the delay set in addGameBoard is over.
void GameLayer::initGameTagetAni() {
    addChild(GameTagert::create(this), 10000);
}

// Brings in the targets and sets play going, at once or by way of the pre-level boosters.
// m_bPreBoostersRunning and m_bPlayStarted keep a repeated call from starting either a second
// time.
void GameLayer::afterTagertMoveBack() {
    // Selected pre-level boosters are applied first; the last of them starts play.
    if (anyPreLevelBoosterSelected()) {
        if (!m_bPreBoostersRunning) checkBFBoosterFlag();
    } else if (m_pGameBoard && m_pGameBoard->busy && !m_bPlayStarted) {
        startPlay();
    }
    if (m_bUnlockTutorial && m_pBoosterPanel) {
        // Tool numbers begin at 3 on the panel, so tool 3 has lock 0 and tool 5 has lock 2.
        int i = m_nUnlockTool - 3;
        m_pBoosterPanel->lock(i)->runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, i] {
                                 showUnlockAniDelay(i);
                                 setHintBoosterMove(i);
                             })));
    }
    if (m_pMeteorPlate) {
        // Moves the plate down by nine tenths of its own height.
        float drop = m_pMeteorPlate->getContentSize().height * 0.9f;
        m_pMeteorPlate->runAction(MoveBy::create(0.5f, {0, -drop}));
    }
    for (size_t k = 0; k < m_targetIcons.size(); ++k) {
        Sprite* icon = m_targetIcons.at(k);
        // Fades in while growing from the scale of 0 set in getLevel_Info; the icon ends at 0.75
        // and its label at 0.5.
        icon->setOpacity(0);
        icon->runAction(Spawn::create(FadeIn::create(0.5f), ScaleTo::create(0.5f, 0.75f)));
        if (Label* label = m_pTargetLabels[k]) {
            label->setOpacity(0);
            label->runAction(Spawn::create(FadeIn::create(0.5f), ScaleTo::create(0.6f, 0.5f)));
        }
    }
}

// Play opens in steps: the pause flag is lifted and the pause button enabled at once, help comes
// after 0.5 s, and the board resumes after 1 s, when a tutorial is already in place.
void GameLayer::startPlay() {
    m_bPlayStarted = true;
    g_GamePause = false;
    if (m_pBoosterPanel) m_pBoosterPanel->pauseButton()->setEnabled(true);
    runAfter(0.5f, [this] {
        showHelp();
        runAfter(0.5f, [this] { onResume(); });
    });
}

void GameLayer::showHelp() {
    if (!showBoosterHelp()) return;
    // The newest level's tutorial, once per level start; a level without steps hides it at once.
    if (m_pHelpLayer || !m_pGameBoard || g_nLevelIndex != g_nAvailableLevelIndex) return;
    m_pHelpLayer = HelpLayer::create(m_pGameBoard);
    if (m_bUnlockTutorial) m_pHelpLayer->m_nBoosterNumber = m_nUnlockTool;
    if (m_pBoosterPanel) {
        BoosterPanel* panel = m_pBoosterPanel;
        m_pHelpLayer->m_boosterSlotBox = [panel](int i) { return panel->slotScreenBox(i); };
    }
    addChild(m_pHelpLayer, HelpLayer::kZOrder);
    m_pHelpLayer->configure_layers(g_nLevelIndex, 1, m_bUnlockTutorial);
}

// The resume at the start of play. OnResumeClicked, which follows the pause dialog, resumes the
// board without the take-back step.
void GameLayer::onResume() {
    if (m_pGameBoard) m_pGameBoard->onResume();
    takeBackFreeExtraFlashes();
}

// Does nothing once the game is over, while it is already paused or while help is visible. As
// g_GamePause is true from addGameBoard on, a press before startPlay is ignored too. A null sender
// pauses without the button sound.
void GameLayer::OnPause(Ref* sender) {
    if (g_GameOver || g_GamePause) return;
    if (m_pHelpLayer && m_pHelpLayer->isVisible()) return;
    if (m_pGameBoard) m_pGameBoard->onPause();
    g_GamePause = true;
    if (sender) playBoardSound(kSoundButton);
    openPauseDialog();
}

// Undoes OnPause: the flag and the board's own pause must both be lifted.
void GameLayer::OnResumeClicked() {
    g_GamePause = false;
    if (m_pGameBoard) m_pGameBoard->onResume();
    playMusic(kMusicLevel, true);
}

void GameLayer::toHome() {
    // An interstitial comes first when the counter is even (0, 2, 4) and is skipped when it is
    // odd. The counter is only read here, and toRetry follows the same rule.
    if (ad_cnt_cj % 2 == 0) showInterstitial();
    leaveToMap(false);
}

void GameLayer::toRetry() {
    if (ad_cnt_cj % 2 == 0) showInterstitial();
    leaveToMap(true);
}

// The step is held by an action on this layer, so it goes when the layer's actions are stopped or
// the layer is destroyed, and may capture this.
void GameLayer::runAfter(float seconds, const std::function<void()>& step) {
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(step)));
}

// Scales, then shifts: with the board at (100, 200) and a scale of 0.633, the point (100, 50)
// lands at about (163.3, 231.6). This holds because addGameBoard sets the board's anchor to (0,
// 0). Without a board the point comes back unchanged.
Vec2 GameLayer::boardToScreen(GameBoard* board, Vec2 p) {
    if (!board) return p;
    return {board->getPositionX() + p.x * board->getScaleX(),
            board->getPositionY() + p.y * board->getScaleY()};
}

// [SECTION] Moves, score and messages

void GameLayer::increaseMoves() {
    // Despite the name, this takes one move away. The count may fall below zero, but the label
    // then stays at "000".
    --m_nMoves;
    if (m_nMoves >= 0 && m_pMovesLabel) {
        char text[16];
        snprintf(text, sizeof text, "%03d", m_nMoves);
        m_pMovesLabel->setString(text);
    }
    // Both tests ask for the exact number, so each acts once as the count comes down: 6 to 5 shows
    // the banner, 1 to 0 raises the flag.
    if (m_nMoves == 0) no_moves_flag = true;
    if (m_nMoves == 5) showFiveMovesBanner();
    if (m_nGameMode == GAME_MODE_BOSS) stepMeteor();
}

void GameLayer::showFiveMovesBanner() {
    playBoardSound(kSoundFiveMoves);
    if (!m_pFiveSteps) return;
    // The extra 40 leaves a gap above the banner: one 60 high moves down 100, so its top edge
    // stops 40 below the screen's top.
    float drop = m_pFiveSteps->getContentSize().height + 40;
    m_pFiveSteps->setVisible(true);
    m_pFiveSteps->stopAllActions();
    // The moves are relative, so a banner caught in mid-slide must go back to its start or it
    // would end up in the wrong place.
    m_pFiveSteps->setPosition(W - 5, H);
    m_pFiveSteps->runAction(Sequence::create(MoveBy::create(0.3f, {0, -drop}), DelayTime::create(2.f),
                                             MoveBy::create(0.3f, {0, drop})));
}

// Call this after g_nScore or g_nCoin changes. The gap is split into 20 steps of 0.1 s, so going
// from 1000 to 1400 adds 20 a tick and takes about two seconds. A call during a count only sets
// new steps, because the timer is already running.
void GameLayer::startUpdate() {
    m_fScoreStep = (static_cast<float>(g_nScore) - m_fShowScore) / 20;
    m_fCoinStep = (static_cast<float>(g_nCoin) - m_fShowCoin) / 20;
    if (!isScheduled("updateInfos")) schedule([this](float dt) { updateInfos(dt); }, 0.1f, "updateInfos");
}

void GameLayer::updateInfos(float) {
    auto tick = [](float& shown, float& step, float truth) {
        // A counter that has gone past the true value, in either direction, is set to it exactly
        // and stopped. Without this, rounding in the steps could let it miss the value and run on.
        if ((step > 0 && shown > truth) || (step < 0 && shown < truth)) {
            shown = truth;
            step = 0;
        }
        shown += step;
    };
    float score = static_cast<float>(g_nScore), coins = static_cast<float>(g_nCoin);
    tick(m_fShowScore, m_fScoreStep, score);
    tick(m_fShowCoin, m_fCoinStep, coins);
    if (m_pScoreLabel) m_pScoreLabel->setString(std::to_string(static_cast<int>(m_fShowScore)));
    if (m_pCoinLabel) m_pCoinLabel->setString(std::to_string(static_cast<int>(m_fShowCoin)));
    // Comparing floats for equality works here because tick assigns the true value itself. The
    // timer ends only when both counters have arrived.
    if (m_fShowScore == score && m_fShowCoin == coins) unschedule("updateInfos");
}

void GameLayer::updateGameInfos() {
    m_fShowCoin = static_cast<float>(g_nCoin);
    m_fCoinStep = 0;
    double sum = 0, total = 0;
    for (int k = 0; k < m_nTargetCount; ++k) {
        sum += std::min(m_nTargetGot[k], m_nTargetNeed[k]);
        total += m_nTargetNeed[k];
    }
    // A level without targets shows no progress rather than dividing by zero.
    double r = m_fStarRatio[2];
    double percent = 16.5;
    if (total > 0) percent = sum > total * r ? 100 : (r > 0 ? sum / (total * r) * 67 + 16.5 : 100);
    if (m_pProgress) {
        m_pProgress->stopAllActions();
        m_pProgress->runAction(ProgressTo::create(0.2f, static_cast<float>(percent)));
    }
    double fraction = total > 0 ? sum / total : 0;
    static const double kStarAt[3] = {0.33, 0.66, 0.99};
    for (int j = 0; j < 3; ++j) {
        if (total > 0 && fraction >= kStarAt[j] && m_fStarGot[j] == 0) {
            m_fStarGot[j] = 1;
            ++m_nStars;
            if (m_pStars[j]) {
                m_pStars[j]->setSpriteFrame("xin.png");
                playBoardSound(kSoundStar);
                if (m_animManager)
                    m_animManager->playArmatureWithName(kEffectStar, m_pStars[j]->getPosition(), false);
            }
        }
    }
    if (m_nGameMode == GAME_MODE_BOSS) updateBossBar(bossHealthLeft());
    if (m_nGameMode != GAME_MODE_NORMAL) return;
    for (int k = 0; k < m_nTargetCount; ++k) {
        Label* label = m_pTargetLabels[k];
        if (!label) continue;
        int left = m_nTargetNeed[k] - m_nTargetGot[k];
        if (left < 1) {
            if (label->isVisible()) showFlag(k);
        } else {
            label->setString(std::to_string(left));
        }
    }
}

void GameLayer::showMsg(int type) {
    static const char* const kLayouts[] = {nullptr,       "nomorematch.csb", "combo_4.csb",  "combo_3.csb",
                                           "combo_2.csb", "combo_1.csb",     "bonustime.csb"};
    // Index 0 has no layout, so the valid types are 1 to 6; others are ignored.
    if (type < 1 || type > 6) return;
    Node* msg = CSLoader::createNode(kLayouts[type]);
    if (!msg) return;
    msg->setPosition(W / 2, H * 0.43f);
    addChild(msg, 1000);
    // The timeline is optional: without one the message stands still for its second.
    if (ActionTimeline* timeline = CSLoader::createTimeline(kLayouts[type])) {
        msg->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    // The message removes itself after one second, whatever the length of its timeline.
    msg->runAction(Sequence::create(DelayTime::create(1.f), RemoveSelf::create()));
}

void GameLayer::effect(int sound) {
    playBoardSound(sound);
}

bool GameLayer::isBottleVisible() const {
    // False as well before initInfo has made the bottle.
    return m_pBottle && m_pBottle->isVisible();
}
