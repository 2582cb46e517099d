// GameLayer (stand-in): the play screen of one level, as far as the board talks to it.
// The real play screen (moves, score, targets, win and failure) comes later; until then
// `getInstance()` returns none and every call the board makes on it is skipped.
// The members below are the ones the board and its elements use, with the names the play
// screen will keep.
#pragma once

#include <string>

#include "platform/Scene.h"

class GameBoard;
class CandyBlock;
class HelpLayer;

class GameLayer : public platform::Layer {
public:
    // The live play screen, or none. None for now: the play screen comes later.
    static GameLayer* getInstance();
    // A scene holding a new play screen for the level (mode -1 normal, 0 boss). Stand-in:
    // an empty play screen until the real one lands.
    static platform::Scene* scene(int mode, int level);

    bool isTargetCompleteCheck();  // all targets complete
    bool detect_Win();             // true when the level is won
    void detect_Failed();          // failure test after a turn without a win
    void processNoMatch();         // reshuffle when no swap is possible
    void showMsg(int type);        // praise and notices
    void increaseMoves();          // one move used
    void setTargetCandyFly(int pos, int id, int targetNumber, int mark);
    void startUpdate();                          // restart the score counter
    void effect(int sound);                      // plays a sound effect (deferred by the caller)
    bool targetSingleFinsh(int id);              // the target this element counts for is finished
    bool isTargetElement(CandyBlock* piece);     // the piece counts for a target
    bool hasTargetIcon(int targetNumber) const;  // the target's icon is still shown
    void GameMonsterMouthEat(CandyBlock* monster);
    void timeBoomWinAnimate(platform::Ref* sender, CandyBlock* piece);
    bool isBottleVisible() const;  // the reshuffle bottle is on screen

    int m_nMoves = 0;                        // moves left
    GameBoard* m_pGameBoard = nullptr;       // the board of this level
    bool m_bWin = false;                     // the level is won
    bool m_bTargetComplete = false;          // all targets complete (written by the board)
    bool m_bToolBusy = false;                // a booster animation runs
    HelpLayer* m_pHelpLayer = nullptr;       // the tutorial overlay, or none
    platform::Node* m_pBottle = nullptr;     // the reshuffle bottle
    int m_nTargetCount = 0;                  // number of targets
    int m_nTargetKind[5] = {0, 0, 0, 0, 0};  // target kinds
};
