// BoardScreen: the screen a board is shown on, as the board sees it. The board tells it what
// the rules did that a player sees counted (a move made, the score, a target cleared, an
// element hit, a monster's meal, a time bomb gone off, praise, a sound) and asks it what only
// the screen knows (whether a booster animation or the reshuffle bottle holds the cycle,
// whether the targets are met or the level won, the win and failure checks, the moves left, the
// reshuffle, the tutorial's hand). The play screen implements it and attaches itself.
//
// Every call has the answer of a board with no screen: when none is attached (a board played
// alone by the lab, the tests, a bot's try) the board reaches this default and its rules run
// as they do on screen, with nothing above them to tell.
#pragma once

#include <string>

class CandyBlock;
namespace platform {
class Node;
}

class BoardScreen {
public:
    // The attached screen, or the default one (no screen) when none is.
    static BoardScreen& attached();
    static bool isAttached();
    // The screen the board reports to from now on; none: the board plays alone.
    static void attach(BoardScreen* screen);

    virtual ~BoardScreen() = default;

    // [SECTION] The board cycle
    virtual bool holdsCycle() const { return false; }  // a booster animation or the bottle runs
    virtual void checkTargets() {}                     // notes whether every target is met now
    virtual bool targetsMet() const { return false; }  // as last noted
    virtual bool levelWon() const { return false; }    // the win has been decided
    virtual bool detectWin() { return false; }         // the end-of-turn win check
    virtual void detectFailure() {}                    // the end-of-turn failure check
    virtual int movesLeft() const { return 0; }
    virtual void reshuffle() {}               // no swap is left: pour the pieces anew
    virtual void showMessage(int message) {}  // praise at the end of a turn
    virtual void playEffect(int sound) {}     // a sound the screen plays (refill landing)
    virtual platform::Node* boardNode() const { return nullptr; }  // the board as shown
    // false: the board plays unseen and unheard (a move only tried): it makes no picture and
    // plays no sound of its own beyond its elements (effects, score popups, shatters, flashes,
    // stars, sounds). Nothing the rules decide depends on them.
    virtual bool showsBoard() const { return true; }

    // [SECTION] Moves, score and targets
    virtual void moveMade() {}      // the player's swap used one move
    virtual void scoreChanged() {}  // g_nScore moved
    // A cleared element of id and special type at cell pos, worth mark points: a target that
    // counts it takes it (flying to its icon).
    virtual void targetCleared(int pos, int id, int special, int mark) {}
    virtual bool targetFinished(int id) { return false; }  // the target of this id is met
    virtual bool isTarget(CandyBlock* element) { return false; }
    virtual void elementHit(int id) {}  // any hit of a real play (the daily quests count them)
    virtual void monsterAte(CandyBlock* monster) {}
    virtual void bombWentOff(CandyBlock* bomb) {}  // the bomb has flown to the centre

    // [SECTION] Tutorial
    virtual bool tutorialShown() const { return false; }    // its hand is on the board
    virtual bool tutorialWaiting() const { return false; }  // a step waits to be shown
    virtual const std::string& tutorialCells() const;       // "|col,row|" of the cells shown
    virtual void hideTutorial() {}
    // At the end of a turn: shows the tutorial's next step when one waits on the newest level;
    // false when none was shown.
    virtual bool showNextTutorialStep() { return false; }
};
