// GameLayer: the play screen of one level. It owns the board, reads the level record, shows
// the top display (moves, score, level number, progress bar with three star marks, target
// icons), counts moves, animates the score counter, flies cleared target pieces to their
// icons and decides when play starts, is won (bonus time, then the result) or is lost (the
// failure dialog with its continues, then the lose dialog). When no swap is left it pours the
// pieces through the reshuffle bottle.
//
// There is at most one live play screen, `getInstance()`; the board and its cells reach it
// through the screen interface of the board (BoardScreen, GameLayerBoardScreen.cpp), which the
// live screen attaches itself to, and play as a board alone when none is attached.
//
// Index of sections (search for "[SECTION]"):
//   Construction and life      scene/create, the construction steps, entering and leaving
//   Moves, score and messages  GameLayer.cpp
//   Targets                    GameLayerTargets.cpp
//   Win and bonus time         GameLayerWin.cpp
//   Failure and continues      GameLayerFailure.cpp
//   Reshuffle                  GameLayerReshuffle.cpp
//   Hand-overs                 GameLayerExits.cpp: level complete dialog, map, coin shop
//   Boosters                   GameLayerBoosters.cpp (panel, touches), GameLayerBoosterActions.cpp
//                              (the five effects), GameLayerPreBoosters.cpp (at the start of play)
//   Boss mode                  GameLayerBoss.cpp
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/BoardScreen.h"
#include "host/HostAsker.h"
#include "platform/Scene.h"
#include "platform/Vector.h"
#include "play/PlayState.h"

class GameBoard;
class CandyBlock;
class HelpLayer;
class WatchAD;
class BoosterPanel;
namespace platform {
class Sprite;
class Label;
class Touch;
class Event;
class Armature;
class ProgressTimer;
}  // namespace platform

// What ended the play: moves ran out, a monster escaped, a time bomb went off.
enum FAIL_TYPE : int {
    FAIL_MOVES = 0,
    FAIL_MONSTER = 1,
    FAIL_BOMB = 2,
    FAIL_STUCK = 3,  // no reshuffle gave the board a swap
};

class GameLayer : public platform::Layer, public HostAsker, public BoardScreen {
public:
    static constexpr int kMaxTargets = 5;
    static constexpr int kMoveContinuePrice = 250;   // coins for +5 moves
    static constexpr int kBoardContinuePrice = 300;  // coins to clear escaped monsters or bombs
    static constexpr int kCompleteZOrder = 100000;   // the level complete dialog

    // [SECTION] Construction and life
    // A new scene holding the play screen for g_nLevelIndex (the level argument is not read:
    // the level comes from g_nLevelIndex). None when the level cannot be set up.
    static platform::Scene* scene(GAME_MODE mode, int level);
    static GameLayer* create(GAME_MODE mode, int level);
    // The live play screen, or none (also while it is set aside).
    static GameLayer* getInstance();
    // While a bot tries a move the board plays it alone: set aside, the screen is out of the
    // reach of the board and its elements, which then play as they do with no screen.
    static void setAside(bool aside);
    // Plays the next screen's level from this file instead of "Sugary_glen/levels/N.tmx"
    // (designers and the lab); "" goes back to the level files under the assets.
    static void useLevelFile(const std::string& path);
    // Why the last create() returned none ("" when it did not).
    static const std::string& lastError();

    ~GameLayer() override;
    void onEnter() override;
    void onExit() override;

    bool getLevel_Info();        // level record, background, moves, star marks, target slots
    void addListTexture();       // the art the level needs, loaded once per run
    bool addGameBoard();         // the board, paused until play starts
    void initInfo();             // the top display
    void updateGameInfos();      // progress bar, stars and target labels
    void addAdUI();              // the continue-video offer (a watch-a-video panel), hidden
    void initGameTagetAni();     // the target intro overlay
    void afterTagertMoveBack();  // the intro has gone: play starts
    void showHelp();             // the tutorial overlay of the newest level
    void onResume();             // the board resumes its cycle
    void OnPause(platform::Ref* sender);
    void OnResumeClicked();
    void toHome();
    void toRetry();

    // [SECTION] The board's screen (BoardScreen), GameLayerBoardScreen.cpp
    bool holdsCycle() const override;
    void checkTargets() override;
    bool targetsMet() const override { return m_bTargetComplete; }
    bool levelWon() const override { return m_bWin; }
    bool detectWin() override { return detect_Win(); }
    void detectFailure() override { detect_Failed(); }
    int movesLeft() const override { return m_nMoves; }
    void reshuffle() override { processNoMatch(); }
    void showMessage(int message) override { showMsg(message); }
    void playEffect(int sound) override { effect(sound); }
    platform::Node* boardNode() const override;
    void moveMade() override { increaseMoves(); }
    void scoreChanged() override { startUpdate(); }
    void targetCleared(int pos, int id, int special, int mark) override;
    bool targetFinished(int id) override { return targetSingleFinsh(id); }
    bool isTarget(CandyBlock* element) override { return isTargetElement(element); }
    void elementHit(int id) override;
    void monsterAte(CandyBlock* monster) override { GameMonsterMouthEat(monster); }
    void bombWentOff(CandyBlock* bomb) override;
    bool tutorialShown() const override;
    bool tutorialWaiting() const override;
    const std::string& tutorialCells() const override;
    void hideTutorial() override;
    bool showNextTutorialStep() override;

    // [SECTION] Moves, score and messages
    void increaseMoves();  // one move used
    void startUpdate();    // restart the score and coin counters
    void updateInfos(float dt);
    void showMsg(int type);  // praise and notices
    void effect(int sound);  // a sound effect (deferred by the caller)
    bool isBottleVisible() const;

    // [SECTION] Targets
    // Whether a slot of kind `kind` counts an element of id `id` with special type `special`.
    static bool targetCounts(int kind, int id, int special);
    bool isTargetElement(CandyBlock* piece);
    std::string targetIconPicture(int kind) const;  // frame name of a slot's icon
    bool targetSingleFinsh(int id);
    bool hasTargetIcon(int targetNumber) const;
    void setTargetCandyFly(int pos, int id, int targetNumber, int mark);
    void destroyCandy(platform::Sprite* flying, int id);
    bool isTargetCompleteCheck();
    void targetArrivelsound();
    void GameMonsterMouthEat(CandyBlock* monster);
    void jumpStarted();
    void jumpEnded();

    // [SECTION] Win and bonus time
    bool detect_Win();
    void ShowLevelComplete();
    void showComplete();
    void showCompleteArm();
    void showPigOut();
    void explodeRowCols();
    void setDeleyTodeleteCandy(CandyBlock* piece);
    void processGetCoins();
    void shootStar();
    void shootStarEnded(platform::Node* particle, CandyBlock* piece);
    void shotCoinTopig(int pos);
    void setPigArmShow(platform::Node* coin);
    void ShowWin();
    // Opens the level complete dialog over the play screen (drawing order 100000).
    void openLevelCompleteDialog();
    void timeBoomWinAnimate(platform::Ref* sender, CandyBlock* piece);

    // [SECTION] Failure and continues
    void detect_Failed();
    void failed(FAIL_TYPE kind, float delay);
    void ShowFailed(platform::Node* sender, FAIL_TYPE kind);
    void showFaildLayer(platform::Node* sender);
    void GameContineByCoin(platform::Node* sender, FAIL_TYPE kind, bool free);
    void GameContineByAD();
    void UpdateAd(float dt);
    void hasAdReturn(int answer);
    void showInterstitial();
    // Which failure the open dialog is about, or -1 when none is open.
    int openFailureKind() const { return m_pDialogLayout ? m_nFailKind : -1; }
    bool isLoseDialogOpen() const { return m_pDialogLayout && m_bLoseShown; }
    // The failure or lose layout on the screen (none when neither is open), and its file.
    platform::Node* dialogLayout() const { return m_pDialogLayout; }
    const char* dialogLayoutFile() const { return m_bLoseShown ? "loseLayer.csb" : "failureLayer.csb"; }
    // The continue-video panel while it is on the screen (it removes itself when closed).
    WatchAD* videoOffer() const;

    // [SECTION] Reshuffle
    void processNoMatch();
    void collectCandies(platform::Node* sender);
    void shakeBottle();
    void bottleEnded();
    void hideButtle();
    int reshuffleCount() const { return m_nReshuffles; }
    // Reshuffles in a row that may pass without a swap before the level is lost.
    static constexpr int kMaxShufflesWithoutSwap = 3;
    void loseStuckBoard();

    // [SECTION] Boosters
    void addBoosterTool();                     // the panel under the board, the highlights, the touch intake
    void applyBoosterUnlocks();                // unlocks by progress and the level's "unlock_booster"
    void updateBooster(platform::Node* node);  // stock labels; `node` (a booster picture) pulses
    void unlockBooster(int i);                 // the unlock tutorial ends: count label and price tag shown
    void showUnlockAniDelay(int i);            // the lock of booster i breaks
    void setHintBoosterMove(int i);            // the drag hint of the booster being unlocked
    bool showBoosterHelp();                    // booster part of showHelp; false: no tutorial overlay follows
    void setFlagBtCandy();                     // a booster action has ended
    void trunCandyRadom();                     // the flash booster's shuffle
    void hammerEnded(CandyBlock* piece);
    void pengpengEnded(CandyBlock* piece);
    void pistonEnded(int cell);
    void creamEnded(int cell);
    void explodeRowColsBooster();
    bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    void onTouchMoved(platform::Touch* touch, platform::Event* event);
    void onTouchEnded(platform::Touch* touch, platform::Event* event);
    void openBoosterShop(int i);  // a booster with an empty stock was touched
    void disablePauseButton();    // the targets are complete: no more pausing
    BoosterPanel* boosterPanel() const { return m_pBoosterPanel; }
    platform::Node* boosterShop() const;  // the booster shop while it is open, or none
    // A booster effect or its timed steps still run: the screen is not ready for input.
    bool isBoosterActionRunning() const { return m_bToolBusy || m_bColToolFiring || m_nBoosterSteps > 0; }
    int boostersUsed() const { return m_nBoostersUsed; }  // boosters taken from the stock in this play
    // Cells lit by the drag highlights, in lighting order.
    const std::vector<int>& litCells() const { return m_litCells; }
    // Pre-level boosters (GameLayerPreBoosters.cpp)
    void checkBFBoosterFlag();
    void addFiveMoveDoneAni(platform::Sprite* sprite);
    void addTurnArrAni(platform::Sprite* sprite);
    void shotRowOrColCandy(platform::Sprite* sprite);
    void changeRowOrColCandy(platform::Sprite* bullet, platform::Sprite* sprite, CandyBlock* piece);
    bool anyPreLevelBoosterSelected() const;

    // [SECTION] Boss mode
    void addBoss();                   // armatures, health bar and the meteor plate
    void updateBossBar(double left);  // left: the boss's health, 0 to 1
    void stepMeteor();                // a move was used: the meteor counts down or falls
    void mouthShotStarted();
    void mouthShotEnded();
    void mouseBossEnded(platform::Sprite* sprite, CandyBlock* piece);
    void setBossDead();
    bool isBossDefeated() const { return m_bBossDead; }
    // 1 - damage / needed, 0 to 1; each target deals damage up to its own amount, so no one
    // target (a plain colour the refill makes without end) can fell the boss alone.
    double bossHealthLeft() const;
    bool meteorMakesTarget() const;  // the meteor's element, or what it degrades into, counts for a slot
    // Where a collected piece flies while the boss stands.
    static platform::Vec2 bossPoint();
    platform::Label* meteorLabel() const { return m_pMeteorLabel; }
    platform::Label* levelLabel() const { return m_pLevelLabel; }  // the level number, top left
    platform::Sprite* bossMarker() const { return m_pBossMarker; }
    platform::ProgressTimer* bossBar() const { return m_pBossBar; }
    platform::Armature* bossArmature(int k) const { return m_pBossArms[k]; }  // 0 idle, 1 hit, 2 defeated

    // [SECTION] Play state (names as the board and the dialogs use them)
    int m_nGameMode = GAME_MODE_NORMAL;                // the mode given at construction
    int m_nMoves = 0;                                  // moves left
    GameBoard* m_pGameBoard = nullptr;                 // the board of this level
    bool m_bWin = false;                               // the level is won
    bool m_bTargetComplete = false;                    // all targets complete (written by the board)
    bool m_bToolBusy = false;                          // a booster animation runs
    HelpLayer* m_pHelpLayer = nullptr;                 // the tutorial overlay, or none
    platform::Armature* m_pBottle = nullptr;           // the reshuffle bottle
    float m_fStarRatio[3] = {0, 0, 0};                 // the level's "stars_ratio"; the third scales the bar
    float m_fStarGot[3] = {0, 0, 0};                   // 1 per star mark earned
    int m_nStars = 0;                                  // stars earned in this play
    float m_fShowScore = 0, m_fScoreStep = 0;          // score shown by the counter, step per tick
    float m_fShowCoin = 0, m_fCoinStep = 0;            // coins shown by the (hidden) coin counter
    int m_nTargetCount = 0;                            // number of targets
    int m_nTargetKind[kMaxTargets] = {0, 0, 0, 0, 0};  // target kinds
    int m_nTargetGot[kMaxTargets] = {0, 0, 0, 0, 0};   // collected
    int m_nTargetNeed[kMaxTargets] = {0, 0, 0, 0, 0};  // needed
    platform::Vector<platform::Sprite> m_targetIcons;  // one icon per slot
    platform::Vector<platform::Sprite> m_flyingItems;  // target pieces in flight
    bool m_bFailPending = false;                       // a failure dialog is scheduled or open
    bool m_bContinued = false;                    // a continue was granted: the video offer is not polled
    platform::Node* m_pDialogLayout = nullptr;    // the failure or lose layout on screen
    bool m_bCoinPhase = false;                    // moves left are being turned into specials
    bool m_bColToolFiring = false;                // the column booster still fires
    bool m_bWinShown = false;                     // ShowWin has run: the result is recorded
    int m_nSelectTool = -1;                       // the booster being used, or -1
    platform::Sprite* m_pDragTool = nullptr;      // the booster picture under the finger, or none
    int m_nUnlockTool = -1, m_nUnlockCount = -1;  // the level's "unlock_booster" pair
    bool m_bUnlockTutorial = false;               // this level unlocks an in-game booster

private:
    bool initWithMode(GAME_MODE mode);
    static platform::Vec2 boardToScreen(GameBoard* board, platform::Vec2 boardPoint);
    platform::Vec2 cellLaunchPoint(int pos) const;                  // where a cleared cell's copy starts
    platform::Sprite* makeTargetIcon(int slot, float scale) const;  // icon, flag and count
    void addFailedTargets(platform::Node* bg, float spacing, float xFactor, float yFactor, float iconScale,
                          float labelScale, float labelX);
    void cureFailure(FAIL_TYPE kind);
    void dropVideoOffer();
    void closeFailure();
    void showFlag(int slot);
    void pulseIcon(int slot);
    bool flyingHeadsFor(int id, int slot) const;
    void runAfter(float seconds, const std::function<void()>& step);
    void startPlay();
    // [SECTION] Hand-overs to other screens (GameLayerExits.cpp): the one place each of the
    // level complete dialog, the level map and the coin shop is opened from.
    void leaveToMap(bool replay);  // a new map; with replay it opens this level's intro again
    void openCoinShop();           // the continue costs more coins than the player has
    void openPauseDialog();        // the pause button has paused the board
    void showFiveMovesBanner();

    platform::Sprite* m_pBg = nullptr;
    platform::Sprite* m_pStars[3] = {nullptr, nullptr, nullptr};
    platform::Label* m_pMovesLabel = nullptr;
    platform::Label* m_pScoreLabel = nullptr;
    platform::Label* m_pCoinLabel = nullptr;
    platform::Label* m_pLevelLabel = nullptr;
    platform::ProgressTimer* m_pProgress = nullptr;
    platform::Sprite* m_pFiveSteps = nullptr;
    platform::Armature* m_pGirls[3] = {nullptr, nullptr, nullptr};  // standing, celebrating, jumping
    platform::Label* m_pTargetLabels[kMaxTargets] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    platform::Vector<platform::Sprite> m_flags;  // "target done" flags, kept for the screen's life
    std::vector<int> m_flyingSlot;               // beside m_flyingItems: the slot each flies to
    platform::Armature* m_pPig = nullptr;        // the piggy bank of bonus time
    WatchAD* m_pVideoOffer = nullptr;
    platform::Vector<CandyBlock> m_shuffleList;  // pieces taken into the bottle
    int m_nFailKind = FAIL_MOVES;
    bool m_bLoseShown = false;
    bool m_bCompleteStarted = false;  // ShowLevelComplete has started the bonus sequence
    bool m_bPlayStarted = false;
    bool m_bEntered = false;  // the loading picture is shown on the first entry only
    int m_nReshuffles = 0;
    int m_nShufflesWithoutSwap = 0;  // reshuffles since the board's last swap
    int m_nMovesAtLastShuffle = 0;   // the board's swap count at the last reshuffle

    // Boosters
    BoosterPanel* m_pBoosterPanel = nullptr;
    platform::Vector<platform::Sprite> m_highlights;  // the 11 cell highlights
    std::vector<int> m_litCells;                      // cells under visible highlights
    int m_nDragCol = -1, m_nDragRow = -1;             // the cell under the dragged booster
    platform::Sprite* m_pDragHint = nullptr;          // the unlock tutorial's moving booster picture
    int m_nBoosterSteps = 0;                          // row or column booster steps still to run
    int m_nBoostersUsed = 0;
    bool m_bPreBoostersRunning = false;  // the 1.3 s pre-level booster schedule runs
    void lightCell(int col, int row);
    void hideHighlights();
    platform::Vec2 cellScreenCentre(int col, int row) const;
    bool screenPointToCell(platform::Vec2 p, int& col, int& row) const;
    void endUnlockTutorial(int i);
    void useDragBooster(int i);
    void consumeBooster(int i);

    // Boss mode
    platform::Armature* m_pBossArms[3] = {nullptr, nullptr, nullptr};  // idle, hit, defeated
    platform::ProgressTimer* m_pBossBar = nullptr;
    platform::Sprite* m_pBossMarker = nullptr;
    platform::Sprite* m_pMeteorPlate = nullptr;
    platform::Label* m_pMeteorLabel = nullptr;
    bool m_bBossDead = false;
};
