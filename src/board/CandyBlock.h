// CandyBlock: one element standing on the board (piece, block, basket, cover or overlay).
// It knows its element id, its cell, its special type and its score, looks the part for its
// id, moves (swap, fall, snap) and decides what a hit does to it (`destroy`): degrade chains,
// overlay and cover damage, effects, target counting and the score popup. The board decides
// when an element is hit.
//
// Change the cell, id and special type only through setPos, initWithIndex and setSpecial /
// runCandyAction: they keep the board's cell index, its version and its cell facts right. An
// overlay's maskValue changed after it was placed needs cellChanged(pos) (CellFacts.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Sprite.h"

namespace platform {
class Label;
class Action;
}  // namespace platform

class CandyBlock : public platform::Sprite {
public:
    static constexpr int kIdleTag = 222;  // the special piece's wiggle

    static CandyBlock* create();
    bool init() override;
    CandyBlock();
    ~CandyBlock() override;

    void initWithIndex(int id, int pos);  // set up (or turn into) element id at pos
    void runCandyAction(int type);        // sets the special type and its look
    void setMark(int m) { mark = m; }
    void setRealInfo();  // no actions, scale 1, rotation 0, resting place
    void goAndSwap(int pos, float duration);
    void swap(CandyBlock* other);  // 0.2 s to the other's cell, it 0.22 s to ours
    void swapMonster(CandyBlock* other);
    void swapAndSwap(CandyBlock* other);  // the rejected swap: there and back
    void setIsGoing(bool going) { isGoing = going; }
    void goRealPt(int pos, float duration, float delay);
    void fall(int pos, bool animated, const std::vector<int>& route);
    void goResult();  // end of every move
    void setTimeCount(int n);
    bool updateTimeCount();    // false when the counter reaches 0
    int getTimeCount() const;  // the counter shown, -1 without one
    void addWaterArm();
    void monsterJumpStarted(platform::Ref* eat);
    void monsterJumpEnded();
    void monsterMouthStarted();
    void monsterMouthEnded();
    void initEnded();
    void destroySelf();
    void destroy();
    void startIdleWiggle(float baseScale);
    // Monsters show only their animation views: their own picture is not drawn, while the
    // views (children) keep their opacity. False again once the element is set up as
    // another id, or when a burrowing monster's last hit shows its picture.
    void setPictureHidden(bool hidden) { m_pictureHidden = hidden; }
    bool isPictureHidden() const { return m_pictureHidden; }
    void draw(platform::Canvas& canvas, const platform::DrawState& state) override;

    int getIndex() const { return index; }
    int getPos() const { return pos; }
    int getSpecial() const { return special; }
    void setPos(int p);
    void setSpecial(int s);
    // Swaps the two ids for the swap rule's trial and back; the board does not count it as a
    // change (the trial always puts them back).
    static void exchangeIdsForTest(CandyBlock* a, CandyBlock* b) { std::swap(a->index, b->index); }
    int getCol() const { return pos % 11; }
    int getRow() const { return pos / 11; }
    int getColour() const;  // colour index of the id
    int getKind() const;
    platform::Vec2 getRealPosition() const;          // centre of the current cell
    static platform::Vec2 restingPosition(int pos);  // ((col + 0.5) * 87, row * 87)
    int maskValue = 0;                               // overlay: the level's mask value (1..5)

    // Element state (names as the rules use them).
    platform::Node* idleView = nullptr;      // monster: idle view
    platform::Node* jumpView = nullptr;      // monster: jump view
    platform::Node* waterView = nullptr;     // watered vine lock: water animation
    bool isGoing = false;                    // moving (swap or fall under way)
    platform::Node* burrowView1 = nullptr;   // burrowing monster: first view
    platform::Node* burrowView2 = nullptr;   // burrowing monster: second (hit) view
    platform::Node* afterEatView = nullptr;  // monster: after eating
    platform::Node* eatView = nullptr;       // monster: eating
    int mark = 0;                            // score given when destroyed
    bool isVineActive = true;                // vine seed: may grow this turn
    bool bombArmed = true;                   // bomb: next hit starts the blink
    bool bombBlinking = false;               // bomb: blinking, ignores hits
    bool isNewMonster = false;               // monster: made this turn
    bool mergedIntoSpecial = false;          // pulled into a special or merge: no burst
    platform::Action* idleAction = nullptr;  // the wiggle, tag 222
    platform::Label* countLabel = nullptr;   // time bomb: its counter
    int burrowHitTurns = 0;                  // burrowing monster: turn ends spent hit

    // What the element knows beyond its node, for putting a tried move back (BoardSnapshot).
    // Restoring writes the fields as they were: the lists' cell indexes and the cell facts are
    // the caller's to bring up to date.
    struct State {
        int index, pos, special, maskValue, mark, burrowHitTurns;
        bool isGoing, isVineActive, bombArmed, bombBlinking, isNewMonster, mergedIntoSpecial, pictureHidden;
        platform::Node *idleView, *jumpView, *waterView, *burrowView1, *burrowView2, *afterEatView, *eatView;
        platform::Action* idleAction;
        platform::Label* countLabel;
    };
    State saveState() const;
    void restoreState(const State& s);

private:
    class FallAction;

    void showScorePopup();
    void hitCoverBelow();
    void countTargets();
    void playDestroyEffects();
    bool overlayTakesHit();

    int index = 0;    // element id
    int pos = 0;      // cell index; above 120 while waiting above the board
    int special = 0;  // special type
    bool m_pictureHidden = false;
    platform::RefPtr<FallAction> m_fall;  // taken at the first animated fall, armed again for each
};
