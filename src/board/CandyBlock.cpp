// CandyBlock: looks, moves and the effect of a hit on one board element.
#include "board/CandyBlock.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "board/AnimationManager.h"
#include "board/BoardArt.h"
#include "board/BoardGlobals.h"
#include "board/BoardScreen.h"
#include "board/BoardSound.h"
#include "board/CellFacts.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/PlayedLevel.h"
#include "board/ScorePopupAction.h"
#include "platform/Action.h"
#include "platform/HeldSequence.h"
#include "platform/Label.h"

using namespace platform;

namespace {

constexpr float kCell = GameBoard::kCellSize;
constexpr float kFallSpeed = 850.f;  // board units per second

void playEffectAt(int effectId, Vec2 boardPos) {
    if (m_animManager) m_animManager->playArmatureWithName(effectId, boardPos, true);
}

// Colour number used in the striped, bomb and wipe pictures ("jewel_%d_2.png"), or -1 when
// the element has no special look.
int specialPictureNumber(int id) {
    if (isPlainPiece(id)) return id - 1;
    if (id >= 50 && id <= 67) return (id - 50) / 3;
    if (id == 22) return 21;
    return -1;
}

}  // namespace

// [SECTION] Creation and looks

CandyBlock* CandyBlock::create() {
    return createNode<CandyBlock>();
}

bool CandyBlock::init() {
    index = 0;
    special = 0;
    mark = 0;
    isVineActive = true;
    bombArmed = true;
    return true;
}

void CandyBlock::setPos(int p) {
    if (p == pos) return;
    int old = pos;
    pos = p;
    ElementList::elementMoved(this, old, p);
    bumpBoardVersion();
    cellChanged(old);
    cellChanged(p);
}

void CandyBlock::setSpecial(int s) {
    if (s == special) return;
    special = s;
    bumpBoardVersion();
    cellChanged(pos);
}

int CandyBlock::getColour() const {
    return colourIndex(index);
}
int CandyBlock::getKind() const {
    return jewelInfo(index).kind;
}

Vec2 CandyBlock::restingPosition(int p) {
    int col = p % 11, row = p / 11;
    return {(col + 0.5f) * kCell, row * kCell};
}

Vec2 CandyBlock::getRealPosition() const {
    return GameBoard::cellCentre(pos);
}

void CandyBlock::initWithIndex(int id, int p) {
    if (id != index) bumpBoardVersion();
    index = id;
    setPos(p);
    cellChanged(p);  // the id (and, for overlays, the value set before this call)
    mark = 10;
    const char* image = jewelInfo(id).image;
    if (image[0]) setSpriteFrame(image);
    setAnchorPoint({0.5f, 0});
    setPosition(restingPosition(p));

    m_pictureHidden = false;

    if (id >= 50 && id <= 67) setSpecial(specialTypeForId(id));
    if (isTimeBomb(id)) {
        Node* fuse = boardart::makeParticle("Sugary_glen/particle/time_fire.plist");
        fuse->setAnchorPoint({0.5f, 0.5f});
        fuse->setPosition(72, 75);
        addChild(fuse, 10000);
    }
    if (isMonster(id)) {
        int colour = id - 9;
        std::string file = "guaiwu" + std::to_string(colour);
        setLocalZOrder(10);
        // Opacity passes down to children, so only the picture itself is left undrawn.
        m_pictureHidden = true;
        idleView = boardart::makeAnimation(file, "guaiwu1", 0.8f);
        idleView->setPosition(43, 45);
        afterEatView = boardart::makeAnimation(file, "guaiwu3", 1.f);
        afterEatView->setPosition(43, 60);
        jumpView = boardart::makeAnimation(file, "guaiwu4", 1.f);
        jumpView->setPosition(43, 45);
        eatView = boardart::makeAnimation(file, "guaiwu2", 1.f);
        eatView->setPosition(43, 60);
        for (Node* v : {idleView, afterEatView, jumpView, eatView}) {
            v->setVisible(false);
            addChild(v);
        }
        // The monster spins into view, then its idle animation takes over.
        Sprite* spawn = Sprite::createWithSpriteFrameName(jewelInfo(id).image);
        spawn->setPosition(43, 43);
        spawn->setScale(0);
        addChild(spawn, 1000);
        spawn->runAction(Sequence::create(
            Spawn::create(ScaleTo::create(0.5f, 1.1f), Repeat::create(RotateBy::create(0.04f, 90), 13)),
            RotateTo::create(0, 0), CallFunc::create([this] { initEnded(); }), RemoveSelf::create()));
    }
    if (id == 16) {
        setLocalZOrder(10);
        m_pictureHidden = true;
        burrowView1 = boardart::makeAnimation("dishu", "dishu_1", 1.f);
        burrowView1->setPosition(43, 43);
        addChild(burrowView1);
        burrowView2 = boardart::makeAnimation("dishu", "dishu_2", 1.f);
        burrowView2->setPosition(43, 43);
        burrowView2->setVisible(false);
        addChild(burrowView2);
    }
    if (id == 72) addWaterArm();
}

CandyBlock::State CandyBlock::saveState() const {
    return {index,           pos,          special,    maskValue,    mark,         burrowHitTurns,
            isGoing,         isVineActive, bombArmed,  bombBlinking, isNewMonster, mergedIntoSpecial,
            m_pictureHidden, idleView,     jumpView,   waterView,    burrowView1,  burrowView2,
            afterEatView,    eatView,      idleAction, countLabel};
}

void CandyBlock::restoreState(const State& s) {
    index = s.index;
    pos = s.pos;
    special = s.special;
    maskValue = s.maskValue;
    mark = s.mark;
    burrowHitTurns = s.burrowHitTurns;
    isGoing = s.isGoing;
    isVineActive = s.isVineActive;
    bombArmed = s.bombArmed;
    bombBlinking = s.bombBlinking;
    isNewMonster = s.isNewMonster;
    mergedIntoSpecial = s.mergedIntoSpecial;
    m_pictureHidden = s.pictureHidden;
    idleView = s.idleView;
    jumpView = s.jumpView;
    waterView = s.waterView;
    burrowView1 = s.burrowView1;
    burrowView2 = s.burrowView2;
    afterEatView = s.afterEatView;
    eatView = s.eatView;
    idleAction = s.idleAction;
    countLabel = s.countLabel;
}

void CandyBlock::draw(Canvas& canvas, const DrawState& state) {
    if (!m_pictureHidden) Sprite::draw(canvas, state);
}

void CandyBlock::initEnded() {
    if (!idleView) return;
    idleView->setVisible(true);
    boardart::playAnimation(idleView, "guaiwu1", 0.8f);
}

void CandyBlock::runCandyAction(int type) {
    setSpecial(type);
    if (type <= 5) {
        removeAllChildren();
        // The views were children; forget them with the nodes.
        idleView = jumpView = waterView = burrowView1 = burrowView2 = afterEatView = eatView = nullptr;
        countLabel = nullptr;
        // A blink in progress went with the children: without this the bomb would blink
        // forever and the turn could never end. Its next hit takes it.
        if (bombBlinking) {
            bombBlinking = false;
            setOpacity(255);
        }
    }
    stopActionByTag(kIdleTag);
    idleAction = nullptr;
    if (type == SPECIAL_NONE) {
        const char* image = jewelInfo(index).image;
        if (image[0]) setSpriteFrame(image);
        return;
    }
    int number = specialPictureNumber(index);
    if (number < 0) return;
    char frame[32];
    switch (type) {
        case SPECIAL_COLUMN:
            snprintf(frame, sizeof frame, "jewel_%d_2.png", number);
            break;
        case SPECIAL_ROW:
            snprintf(frame, sizeof frame, "jewel_%d_1.png", number);
            break;
        case SPECIAL_BOMB:
            snprintf(frame, sizeof frame, "jewel_%d_3.png", number);
            break;
        case SPECIAL_WIPE:
            initWithIndex(24, pos);
            setSpecial(SPECIAL_WIPE);
            startIdleWiggle(getScale());
            return;
        default:
            return;
    }
    setSpriteFrame(frame);
    startIdleWiggle(getScale());
}

void CandyBlock::startIdleWiggle(float baseScale) {
    stopActionByTag(kIdleTag);
    auto* wiggle = RepeatForever::create(Sequence::create(
        DelayTime::create(2.f), ScaleTo::create(0.2f, baseScale + 0.15f), DelayTime::create(0.1f),
        RotateBy::create(0.1f, 4), RotateBy::create(0.1f, -12), RotateBy::create(0.1f, 8),
        ScaleTo::create(0.1f, baseScale), DelayTime::create(2.f)));
    wiggle->setTag(kIdleTag);
    idleAction = runAction(wiggle);
}

void CandyBlock::addWaterArm() {
    waterView = boardart::makeAnimationByIndex("water", 0, 1.f);
    waterView->setAnchorPoint({0.5f, 0.5f});
    waterView->setPosition(43, 43);
    addChild(waterView, 2);
    Node* splash = boardart::makeParticle("Sugary_glen/particle/water.plist");
    splash->setAnchorPoint({0.5f, 0.5f});
    splash->setPosition(43, 30);
    addChild(splash);
}

// [SECTION] Moves

void CandyBlock::setRealInfo() {
    stopAllActions();
    idleAction = nullptr;
    setScale(1);
    setRotation(0);
    setPosition(restingPosition(pos));
}

void CandyBlock::goAndSwap(int p, float duration) {
    if (special) setRealInfo();
    stopAllActions();
    idleAction = nullptr;
    isGoing = true;
    setPos(p);
    if (duration > 0) {
        runAction(Sequence::create(MoveTo::create(duration, restingPosition(p)),
                                   CallFunc::create([this] { goResult(); })));
    } else {
        setPosition(restingPosition(p));
        isGoing = false;
    }
}

void CandyBlock::swap(CandyBlock* other) {
    int mine = pos, theirs = other->pos;
    goAndSwap(theirs, 0.2f);
    other->goAndSwap(mine, 0.22f);
}

void CandyBlock::swapMonster(CandyBlock* other) {
    swap(other);
}

void CandyBlock::swapAndSwap(CandyBlock* other) {
    Vec2 mine = getPosition(), theirs = other->getPosition();
    setIsGoing(true);
    runAction(Sequence::create(MoveTo::create(0.2f, theirs), MoveTo::create(0.2f, mine),
                               CallFunc::create([this] { setIsGoing(false); })));
    other->runAction(Sequence::create(MoveTo::create(0.2f, mine), MoveTo::create(0.2f, theirs)));
}

void CandyBlock::goRealPt(int p, float duration, float delay) {
    isGoing = true;
    setPos(p);
    if (duration > 0) {
        runAction(Sequence::create(DelayTime::create(delay), Show::create(),
                                   MoveTo::create(duration, restingPosition(p)),
                                   CallFunc::create([this] { goResult(); })));
    } else {
        setPosition(restingPosition(p));
        isGoing = false;
    }
}

// A piece's fall along its route, then the landing: goResult and the bounce (squash, stretch,
// settle while hopping up and down 5 units). It runs exactly as the sequence of one move per
// route cell, the callback and the bounce would, but each piece keeps its own and arms it
// again for every fall, so a frame of falling pieces makes no heap objects. A piece that goes
// hands its fall on to a new one (the refill makes pieces every turn).
class CandyBlock::FallAction : public FiniteTimeAction {
public:
    // A kept fall from a piece that went, or a new one; either falls for piece now.
    static RefPtr<FallAction> takeFor(CandyBlock* piece) {
        std::vector<RefPtr<FallAction>>& kept = pool();
        RefPtr<FallAction> fall;
        if (kept.empty()) {
            auto* made = new FallAction();
            fall = made;
            made->release();  // fall holds it
        } else {
            fall = std::move(kept.back());
            kept.pop_back();
        }
        fall->m_piece = piece;
        return fall;
    }
    // The piece goes; a fall that nothing else holds is kept for the next piece.
    static void giveBack(RefPtr<FallAction>& fall) {
        constexpr size_t kKeptAtMost = 256;  // more than a board's worth of pieces
        if (!fall) return;
        fall->m_piece = nullptr;
        std::vector<RefPtr<FallAction>>& kept = pool();
        if (fall->getReferenceCount() == 1 && kept.size() < kKeptAtMost) kept.push_back(std::move(fall));
        fall = nullptr;
    }

    FallAction() : FiniteTimeAction(0) {
        m_land = CallFunc::create([this] {
            if (m_piece) m_piece->goResult();
        });
    }

    // One move per route cell, from `from`, at the fall speed; the bounce hops at `rest`.
    void arm(const std::vector<int>& route, Vec2 from, Vec2 rest) {
        m_bounce.hopUp.retarget(0.08f, rest + Vec2(0, 5));
        m_bounce.hopDown.retarget(0.08f, rest);
        m_stepCount = route.size();
        while (m_steps.size() < m_stepCount) m_steps.push_back(makeStep(0));
        float total = 0;
        for (size_t i = 0; i < m_stepCount; ++i) {
            Vec2 to = restingPosition(route[i]);
            m_steps[i]->retarget(from.distance(to) / kFallSpeed, to);
            total += m_steps[i]->getDuration();
            from = to;
        }
        m_duration = total + m_land->getDuration() + m_bounce.getDuration();
    }

    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_current = 0;
        ++m_run;
        part(0)->startWithTarget(target);
    }
    // As a sequence steps: a finished part hands its left-over time to the next.
    float step(float dt) override {
        if (m_done) return dt;
        float left = dt;
        const unsigned run = m_run;
        while (m_current < parts()) {
            FiniteTimeAction* a = part(m_current);
            left = a->step(left);
            if (!a->isDone()) return 0;
            // Stopped from inside the landing callback, or even armed for a new fall there:
            // this run is over either way, and a new one starts from its own first step. That
            // step may be the landing itself (a fall of no cells), which has just marked itself
            // done on its way out of the callback: start it once more.
            if (m_run != run) {
                part(0)->startWithTarget(m_target);
                return left;
            }
            if (m_done) return left;
            ++m_current;
            if (m_current < parts()) part(m_current)->startWithTarget(m_target);
        }
        m_done = true;
        return left;
    }
    // The one end that matters is the landing: the route's cells go by unseen, and the
    // bounce after it only moves the looks.
    double untilNextEnd() const override {
        if (m_done || m_current > m_stepCount) return std::numeric_limits<double>::infinity();
        double until = 0;
        for (size_t i = m_current; i < m_stepCount; ++i)
            until += i == m_current ? m_steps[i]->remaining() : m_steps[i]->getDuration();
        return until;
    }
    void update(float t) override {
        // Only an ease drives a fall by progress; none does. Finish it at the end.
        if (t >= 1.f) step(m_duration);
    }
    void stop() override {
        if (m_current < parts()) part(m_current)->stop();
        m_done = true;
    }
    FiniteTimeAction* clone() const override {
        std::vector<FiniteTimeAction*> copy;
        for (size_t i = 0; i < m_stepCount; ++i) copy.push_back(m_steps[i]->clone());
        copy.push_back(m_land->clone());
        copy.push_back(m_bounce.clone());
        return Sequence::create(copy);
    }

private:
    struct RouteStep : MoveTo {
        explicit RouteStep(float duration) : MoveTo(duration, {}) {}
        void retarget(float duration, Vec2 to) {
            m_duration = duration < 0 ? 0 : duration;
            m_to = to;
        }
    };

    // The landing bounce, run exactly as
    //   Spawn(Sequence(squash, stretch, settle), Sequence(wait, hopUp, hopDown))
    // would (same parts, same hand-over of left-over time), with its parts inside it: every
    // fall of every piece ends in one, so it is stepped without walking a tree of objects.
    struct Bounce : FiniteTimeAction {
        ScaleTo squash{0.05f, 1.1f, 0.85f}, stretch{0.08f, 0.9f, 1.1f}, settle{0.08f, 1.f, 1.f};
        DelayTime wait{0.05f};
        // The hop goes to fixed points, so a piece put back on its place meanwhile (a basket
        // recolouring it) still ends the bounce there; arm() sets them.
        RouteStep hopUp{0.08f}, hopDown{0.08f};

        std::array<HeldSequence, 2> lines{HeldSequence{&squash, &stretch, &settle},
                                          HeldSequence{&wait, &hopUp, &hopDown}};

        Bounce() : FiniteTimeAction(0) { m_duration = std::max(lines[0].duration(), lines[1].duration()); }
        void startWithTarget(Node* target) override {
            FiniteTimeAction::startWithTarget(target);
            for (HeldSequence& l : lines) l.start(target);
        }
        float step(float dt) override { return stepAsSpawn(lines, dt, m_done); }
        void update(float t) override {
            // By progress, as the spawn and its two sequences would be driven.
            updateAsSpawn(lines, t * m_duration);
        }
        void stop() override {
            for (HeldSequence& l : lines) l.stop();
            m_done = true;
        }
        FiniteTimeAction* clone() const override {
            return Spawn::create(Sequence::create(squash.clone(), stretch.clone(), settle.clone()),
                                 Sequence::create(wait.clone(), hopUp.clone(), hopDown.clone()));
        }
    };
    static RefPtr<RouteStep> makeStep(float duration) {
        auto* made = new RouteStep(duration);
        RefPtr<RouteStep> step(made);
        made->release();  // step holds it
        return step;
    }
    size_t parts() const { return m_stepCount + 2; }
    FiniteTimeAction* part(size_t i) {
        if (i < m_stepCount) return m_steps[i].get();
        return i == m_stepCount ? static_cast<FiniteTimeAction*>(m_land.get()) : &m_bounce;
    }
    const FiniteTimeAction* part(size_t i) const { return const_cast<FallAction*>(this)->part(i); }

    // Never freed, so a piece that goes while the program ends finds it still there.
    static std::vector<RefPtr<FallAction>>& pool() {
        static auto* kept = new std::vector<RefPtr<FallAction>>();
        return *kept;
    }

    CandyBlock* m_piece = nullptr;
    std::vector<RefPtr<RouteStep>> m_steps;  // kept from fall to fall; the first m_stepCount used
    size_t m_stepCount = 0;
    RefPtr<CallFunc> m_land;
    Bounce m_bounce;
    size_t m_current = 0;
    unsigned m_run = 0;  // counts the starts: tells a step that a callback began a new fall
};

CandyBlock::CandyBlock() = default;
CandyBlock::~CandyBlock() {
    FallAction::giveBack(m_fall);
}

void CandyBlock::fall(int p, bool animated, const std::vector<int>& route) {
    if (special) setRealInfo();
    stopAllActions();
    idleAction = nullptr;
    isGoing = true;
    if (!animated) {
        setPos(p);
        runAction(Sequence::create(MoveTo::create(0.1f, restingPosition(p)),
                                   CallFunc::create([this] { goResult(); })));
        return;
    }
    if (!m_fall) m_fall = FallAction::takeFor(this);
    m_fall->arm(route, getPosition(), restingPosition(p));
    setPos(p);
    runAction(m_fall.get());
}

void CandyBlock::goResult() {
    setAnchorPoint({0.5f, 0});
    isGoing = false;
    setPosition(restingPosition(pos));
    if (special) {
        setRotation(0);
        startIdleWiggle(1.f);
    }
    if (isCake(index) && GameBoard::g_this) GameBoard::g_this->checkCakeSuccess(this);
}

// [SECTION] Time bomb counter

void CandyBlock::setTimeCount(int n) {
    if (!countLabel) {
        countLabel = Label::createWithBMFont("Sugary_glen/game/time_num.fnt", "0");
        countLabel->setPosition(43, 25);
        addChild(countLabel, 98);
    }
    countLabel->setString(std::to_string(n));
}

int CandyBlock::getTimeCount() const {
    return countLabel ? atoi(countLabel->getString().c_str()) : -1;
}

bool CandyBlock::updateTimeCount() {
    if (!countLabel) return true;
    int left = getTimeCount() - 1;
    if (left >= 0) countLabel->setString(std::to_string(left));
    if (left > 0) {
        countLabel->runAction(Sequence::create(ScaleBy::create(0.2f, 1.2f), ScaleBy::create(0.2f, 1 / 1.2f)));
        return true;
    }
    return false;
}

// [SECTION] Monster views

void CandyBlock::monsterJumpStarted(Ref* eat) {
    if (jumpView) jumpView->setVisible(true);
    if (idleView) idleView->setVisible(false);
    runAction(Sequence::create(DelayTime::create(0.06f), CallFunc::create([this] { monsterJumpEnded(); })));
    if (eat)
        runAction(
            Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { monsterMouthStarted(); })));
}

void CandyBlock::monsterJumpEnded() {
    if (jumpView) jumpView->setVisible(false);
    if (idleView) idleView->setVisible(true);
}

void CandyBlock::monsterMouthStarted() {
    BoardScreen::attached().monsterAte(this);
    if (jumpView) jumpView->setVisible(false);
    if (idleView) idleView->setVisible(false);
    if (eatView) {
        eatView->setVisible(true);
        boardart::playAnimation(eatView, "guaiwu2", 1.f);
    }
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { monsterMouthEnded(); })));
}

void CandyBlock::monsterMouthEnded() {
    if (eatView) eatView->setVisible(false);
    if (afterEatView) {
        afterEatView->setVisible(true);
        boardart::playAnimation(afterEatView, "guaiwu3", 1.f);
    }
}

// [SECTION] Destruction

void CandyBlock::destroySelf() {
    // Off the display at the next action step, so callers may still read the element now.
    runAction(RemoveSelf::create());
}

// The overlay of the cell takes the hit instead of the element. Returns whether there was one.
bool CandyBlock::overlayTakesHit() {
    GameBoard* board = GameBoard::g_this;
    CandyBlock* overlay = board ? board->getMask(pos) : nullptr;
    if (!overlay) return false;
    RefPtr<CandyBlock> keep(overlay);
    board->addCandy(this);
    int value = overlay->maskValue;
    if (value == 1 || value == 2) {
        playEffectAt(value == 1 ? 21 : 22, getRealPosition());
        g_pMasks->eraseObject(overlay);
        overlay->destroy();
        showScorePopup();
    } else if (overlay->getIndex() == 16) {
        overlay->burrowHitTurns = 0;
        if (overlay->burrowView1 && overlay->burrowView1->isVisible()) {
            overlay->burrowView1->setVisible(false);
            if (overlay->burrowView2) overlay->burrowView2->setVisible(true);
        } else {
            if (overlay->burrowView1) overlay->burrowView1->setVisible(false);
            if (overlay->burrowView2) overlay->burrowView2->setVisible(false);
            overlay->setPictureHidden(false);
            overlay->setOpacity(255);
            g_pMasks->eraseObject(overlay);
            overlay->destroy();
            showScorePopup();
        }
    } else if (overlay->getIndex() == 71 || overlay->getIndex() == 72) {
        int col = getCol();
        for (CandyBlock* seed : board->vineSeeds)
            if (seed->getCol() == col) seed->isVineActive = false;
        // A vine shrinks from its top, whichever of its locks was hit.
        CandyBlock* top = nullptr;
        int topRow = -1;
        for (int row = 10; row >= 0 && !top; --row) {
            CandyBlock* m = board->getMask(col, row);
            if (m && (m->getIndex() == 71 || m->getIndex() == 72)) {
                top = m;
                topRow = row;
            }
        }
        if (top && topRow >= GameBoard::kVineFixedRows) {
            RefPtr<CandyBlock> keepTop(top);
            g_pMasks->eraseObject(top);
            top->removeFromParent();
            CandyBlock* below = board->getMask(col, topRow - 1);
            if (below && (below->getIndex() == 71 || below->getIndex() == 72) && below->maskValue == 4) {
                below->maskValue = 5;
                below->initWithIndex(72, below->getPos());
                Node* splash = boardart::makeParticle("Sugary_glen/particle/water.plist");
                splash->setAnchorPoint({0.5f, 0.5f});
                splash->setPosition(43, 30);
                below->addChild(splash);
            }
        } else {
            showScorePopup();
        }
    }
    return true;
}

void CandyBlock::playDestroyEffects() {
    GameBoard* board = GameBoard::g_this;
    Vec2 centre = getRealPosition();
    auto shatter = [&] {
        if (board) board->playArmatureWithName(14, centre, index);
    };
    if (index >= 1 && index <= 8) {
        if (!mergedIntoSpecial) playEffectAt(std::min(index, 6), centre);
    } else if (isTimeBomb(index)) {
        if (!mergedIntoSpecial) playEffectAt(23, centre);
    } else if (index == 43) {
        if (board) board->setDeleteChocolate(true);
        shatter();
        playEffectAt(13, centre);
    } else if (index == 15 || index == 26 || index == 32 || isBasket(index) || isColouredBlock(index)) {
        shatter();
        playEffectAt(13, centre);
    } else if (index == 21) {
        shatter();
    } else if (isMonster(index)) {
        if (!mergedIntoSpecial) playEffectAt(index + 6, centre);
    } else if (index == 16) {
        playEffectAt(17, centre);
    }
}

void CandyBlock::hitCoverBelow() {
    GameBoard* board = GameBoard::g_this;
    CandyBlock* cover = board ? board->getCover(pos) : nullptr;
    if (!cover) return;
    RefPtr<CandyBlock> keep(cover);
    int next = jewelInfo(cover->getIndex()).next;
    if (next == 0) {
        board->playArmatureWithName(14, getRealPosition(), cover->getIndex());
        g_pCovers->eraseObject(cover);
        cover->setMark(mark);
        cover->destroy();
    } else {
        cover->initWithIndex(next, cover->getPos());
    }
}

void CandyBlock::countTargets() {
    BoardScreen::attached().targetCleared(pos, index, special, mark);
}

// Called by the board after it took the element off g_pCandys, or directly for covers and
// overlays. The element decides what the hit does: an overlay over it takes the hit, a
// degrade chain turns it into its next stage, or it leaves the board.
void CandyBlock::destroy() {
    RefPtr<CandyBlock> self(this);  // the steps below may drop the last list reference
    GameBoard* board = GameBoard::g_this;
    BoardScreen& screen = BoardScreen::attached();
    if (getKind() == KIND_BASKET && board && !screen.levelWon()) board->setBasketShot(this);

    screen.elementHit(index);

    if (index == 42 || index == 68) {
        if (board) board->addCandy(this);
        return;
    }
    // Only a piece-layer element sits under an overlay; covers and overlays take their own hits.
    bool inPieceLayer = getKind() != KIND_COVER && getKind() != KIND_MASK;
    if (inPieceLayer && overlayTakesHit()) return;

    int next = jewelInfo(index).next;
    if (next == 0) {
        playDestroyEffects();
        hitCoverBelow();
        setLocalZOrder(10000);
        countTargets();
        destroySelf();
    } else {
        Vec2 centre = getRealPosition();
        if (index == 29 || index == 30 || index == 31) playEffectAt(13, centre);
        if (index >= 33 && index <= 35) {
            playBoardSound(32);
            playEffectAt(13, centre);
        }
        initWithIndex(next, pos);
        if (index == 21) {
            // A fully grown seed is a flower, collected at once.
            destroy();
        } else if (board) {
            board->addCandy(this);
        }
    }
    showScorePopup();
}

void CandyBlock::showScorePopup() {
    if (mark <= 0) return;
    GameBoard* board = GameBoard::g_this;
    if (board && BoardScreen::attached().showsBoard()) {
        char text[16];
        snprintf(text, sizeof text, "+%d", mark);
        Label* popup = Label::createWithBMFont("Sugary_glen/game/score_num2.fnt", text);
        popup->setScale(0.96f);
        popup->setPosition((getCol() + 1) * kCell, (getRow() + 1) * kCell);
        board->addChild(popup, 99999);
        popup->runAction(ScorePopupAction::take());
    }
    g_nScore += mark;
    BoardScreen::attached().scoreChanged();
}
