// GameLayer: the level's targets. A cleared piece that counts for a slot flies to the slot's
// icon and is counted when it lands; the failure test waits while any piece is in the air.
#include <cmath>
#include <cstdio>

#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "platform/Action.h"
#include "platform/Armature.h"
#include "platform/Ease.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "play/GameLayer.h"
#include "shell/GameApp.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

constexpr float W = VIRT_WIDTH;
constexpr float H = VIRT_HEIGHT;
// These are target kinds, which run one below the element ids, so kind 21 pairs with id 22, kind
// 22 with id 23 and kind 24 with id 25.
constexpr int kKindLineBlaster = 21;
constexpr int kKindBomb = 22;
constexpr int kKindColouredBlock = 24;
constexpr int kKindCover = 26;
constexpr int kSoundCake = 17;
constexpr int kSoundTargetDone = 34;
constexpr int kSoundBossHit = 46;
constexpr int kSoundIconPulse = 56;

bool inFamily(int id, int first, int last) {
    return id >= first && id <= last;
}

// The family (first and last id) of cakes, time bombs and monsters; false for other ids.
bool familyOf(int id, int& first, int& last) {
    if (isMonster(id)) {
        first = 9, last = 14;
    } else if (isCake(id)) {
        first = 17, last = 20;
    } else if (isTimeBomb(id)) {
        first = 44, last = 49;
    } else {
        // The two outputs are left untouched here, so callers may read them only after a true
        // result.
        return false;
    }
    return true;
}

}  // namespace

// The first test pairs a kind with its one element id. The later ones widen three kinds: a piece
// with a plain id still counts for kind 21 if its special type is column or row, and each coloured
// block counts for kind 24, not just id 25.
bool GameLayer::targetCounts(int kind, int id, int special) {
    if (kind == id - 1) return true;
    if (kind == kKindLineBlaster) return special == SPECIAL_COLUMN || special == SPECIAL_ROW;
    if (kind == kKindBomb) return special == SPECIAL_BOMB;
    if (kind == kKindColouredBlock) return isColouredBlock(id);
    return false;
}

std::string GameLayer::targetIconPicture(int kind) const {
    if (kind == kKindCover) return "block_cover_0_s.png";
    int id = kind + 1;
    if (kind == kKindLineBlaster) id = 22;
    if (kind == kKindBomb) id = 23;
    if (kind == kKindColouredBlock) id = 25;
    return jewelInfo(id).image;
}

// Says only whether some slot wants this sort of piece; a slot that is already full still answers
// true.
bool GameLayer::isTargetElement(CandyBlock* piece) {
    if (!piece) return false;
    for (int k = 0; k < m_nTargetCount; ++k)
        if (targetCounts(m_nTargetKind[k], piece->getIndex(), piece->getSpecial())) return true;
    return false;
}

// True when the slot of this very id is full. For cakes, time bombs and monsters it also needs
// another slot of the family to be still short. With id 9 at 5 of 5 and id 10 at 2 of 5, id 9
// gives true; once id 10 is full as well, both give false.
bool GameLayer::targetSingleFinsh(int id) {
    if (m_bTargetComplete) return false;
    int first = 0, last = 0;
    if (familyOf(id, first, last)) {
        bool open = false;
        for (int k = 0; k < m_nTargetCount; ++k)
            if (inFamily(m_nTargetKind[k] + 1, first, last) && m_nTargetGot[k] < m_nTargetNeed[k])
                open = true;
        if (!open) return false;
    }
    for (int k = 0; k < m_nTargetCount; ++k)
        if (m_nTargetKind[k] == id - 1 && m_nTargetGot[k] >= m_nTargetNeed[k]) return true;
    return false;
}

// Guards both the slot arrays and the icon list, because setTargetCandyFly indexes the icons with
// this number directly.
bool GameLayer::hasTargetIcon(int targetNumber) const {
    return targetNumber >= 0 && targetNumber < m_nTargetCount &&
           static_cast<size_t>(targetNumber) < m_targetIcons.size();
}

// Cells are numbered row by row, 11 to a row, and are 87 board units wide. Cell 25 is column 3,
// row 2, so its point is (330.1, 243.1) on the board before the conversion to screen coordinates.
Vec2 GameLayer::cellLaunchPoint(int pos) const {
    int c = pos % 11, r = pos / 11;
    return boardToScreen(m_pGameBoard, {c * 87.f + 43 + 26.1f, r * 87.f + 43 + 26.1f});
}

// Launches a copy of the piece rather than the piece itself. The slot's count does not change
// here; destroyCandy raises it when the copy lands, so a count lags behind the board while copies
// are flying.
void GameLayer::setTargetCandyFly(int pos, int id, int targetNumber, int mark) {
    if (!hasTargetIcon(targetNumber)) return;
    if (m_nGameMode == GAME_MODE_NORMAL) jumpStarted();
    std::string picture;
    if (id >= 50 && id <= 67) {
        char name[32];
        // Ids 50 to 67 are split into groups of three: id 55 gives 5 / 3 = 1 and 5 % 3 + 1 = 3,
        // hence "jewel_1_3.png".
        snprintf(name, sizeof name, "jewel_%d_%d.png", (id - 50) / 3, (id - 50) % 3 + 1);
        picture = name;
    } else {
        picture = jewelInfo(id).image;
    }
    Vec2 start = cellLaunchPoint(pos);
    float boardScale = m_pGameBoard ? m_pGameBoard->getScale() : 1.f;
    Sprite* flying = Sprite::createWithSpriteFrameName(picture);
    flying->setPosition(start);
    flying->setOpacity(0);
    // The tag carries the element id, which flyingHeadsFor reads back while the copy is in the
    // air.
    flying->setTag(id);
    flying->setScale(boardScale);
    // The copy flies above the screen, beside it in the scene, so it is not clipped by the board.
    addChild(flying, 99999);
    // The two lists run in parallel: entry i of m_flyingSlot belongs to sprite i of m_flyingItems.
    // Add and erase in both together, or landings are counted for the wrong slot.
    m_flyingItems.pushBack(flying);
    m_flyingSlot.push_back(targetNumber);

    Sprite* icon = m_targetIcons.at(static_cast<size_t>(targetNumber));
    // While the boss stands, every collected piece flies into it.
    bool intoBoss = m_nGameMode == GAME_MODE_BOSS && !m_bBossDead;
    Vec2 to = intoBoss ? bossPoint() : icon->getPosition();
    // Flight time grows with distance at 350 units a second, so 700 units take 2 s. Cells from 88
    // up, which is row 8 and above, take half as long again.
    float a = start.distance(to) / 350.f;
    if (pos > 87) a *= 1.5f;
    // The mark is a start delay in hundredths of a second. A cake replaces it with 30, so its copy
    // leaves after 0.3 s while the cake animation plays at the cell.
    int delay = mark;
    if (isCake(id)) {
        playBoardSound(kSoundCake);
        Armature* cake = Armature::create("cake");
        cake->setAnchorPoint({0.65f, 2.3f});
        cake->setPosition(start);
        addChild(cake, 99999);
        cake->getAnimation()->setMovementEventCallFunc(
            [](Armature* arm, MovementEventType type, const std::string&) {
                if (type == MovementEventType::COMPLETE)
                    arm->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
            });
        cake->getAnimation()->playWithIndex(0);
        delay = 30;
    }
    float wait = static_cast<float>(delay) / 100.f;
    BezierConfig path{start, start + (to - start) * 0.5f, to};
    // The spin runs as an action of its own beside the travel. On the way to the boss the travel
    // takes only 0.8 of the time, so the copy is removed before the full turn is done.
    flying->runAction(Sequence::create(DelayTime::create(wait), RotateTo::create(a / 2, -180),
                                       RotateTo::create(a / 2, -360)));
    FiniteTimeAction* travel =
        intoBoss ? static_cast<FiniteTimeAction*>(
                       Spawn::create(FadeIn::create(0.3f), BezierTo::create(a * 0.8f, path),
                                     EaseSineIn(ScaleTo::create(a * 0.8f, 0.8f * icon->getScale()))))
                 : Spawn::create(FadeIn::create(0.3f), EaseSineOut(BezierTo::create(a, path)),
                                 ScaleTo::create(a, 0.95f * icon->getScale()));
    // Landing comes after the travel, which lasts at least the 0.3 s of the fade-in. destroyCandy
    // goes last because it takes the sprite off the screen.
    flying->runAction(Sequence::create(DelayTime::create(wait), travel, CallFunc::create([this, flying, id] {
                                           if (m_nGameMode == GAME_MODE_BOSS) mouthShotStarted();
                                           targetArrivelsound();
                                           destroyCandy(flying, id);
                                       })));
}

bool GameLayer::flyingHeadsFor(int id, int slot) const {
    int kind = m_nTargetKind[slot];
    for (size_t i = 0; i < m_flyingItems.size(); ++i) {
        int tag = m_flyingItems.at(i)->getTag();
        if (tag == id) return true;
        if (kind == kKindColouredBlock && isColouredBlock(tag)) return true;
        // A tag holds no special type, so for these two kinds any copy in the air is taken as
        // heading for the slot.
        if (kind == kKindLineBlaster || kind == kKindBomb) return true;
    }
    return false;
}

// A piece counts for the slot its flight was sent to: the board chose that slot knowing the
// piece's special type, which the id alone does not always tell (a piece turned into a
// blaster in place keeps its plain id).
void GameLayer::destroyCandy(Sprite* flying, int id) {
    // Erasing from the list and leaving the parent each drop a reference; this one keeps the
    // sprite alive until the function returns.
    RefPtr<Sprite> keep(flying);
    long index = m_flyingItems.getIndex(flying);
    int slot = -1;
    if (index >= 0) {
        slot = m_flyingSlot[static_cast<size_t>(index)];
        m_flyingItems.erase(static_cast<size_t>(index));
        m_flyingSlot.erase(m_flyingSlot.begin() + index);
    }
    if (slot < 0 || slot >= m_nTargetCount) {
        // A copy that was not in the list has no recorded slot, so the first slot that accepts its
        // id takes it.
        for (int k = 0; k < m_nTargetCount && slot < 0; ++k)
            if (targetCounts(m_nTargetKind[k], id, specialTypeForId(id))) slot = k;
    }
    if (slot >= 0) ++m_nTargetGot[slot];
    flying->removeFromParent();

    if (m_nGameMode == GAME_MODE_NORMAL) {
        // The icon pulses once for a group: while another copy that may be bound for this slot is
        // flying, the pulse is left to the later arrival.
        if (slot >= 0 && !flyingHeadsFor(id, slot)) {
            playBoardSound(kSoundIconPulse);
            pulseIcon(slot);
        }
    } else if (!m_bBossDead && m_flyingItems.empty() && isTargetCompleteCheck()) {
        // Reached outside normal mode only, once the last copy has landed and the target check
        // passes.
        setBossDead();
    }
    updateGameInfos();
}

void GameLayer::pulseIcon(int slot) {
    Sprite* icon = m_targetIcons.at(static_cast<size_t>(slot));
    // Pulses start from the resting scale, so quick arrivals never make the icon grow.
    icon->stopActionByTag(56);
    float rest = 0.75f;
    icon->setScale(rest);
    Action* pulse =
        icon->runAction(Sequence::create(ScaleTo::create(0.3f, rest + 0.15f), ScaleTo::create(0.15f, rest)));
    // The tag lets the next call stop this pulse before starting its own.
    pulse->setTag(56);
}

void GameLayer::showFlag(int slot) {
    Label* label = m_pTargetLabels[slot];
    label->setVisible(false);
    Sprite* flag = Sprite::createWithSpriteFrameName("flag_yes.png");
    flag->setPosition(label->getPosition() + Vec2(3, 0));
    flag->setScale(10);
    addChild(flag, 10);
    m_flags.pushBack(flag);
    // The flag shrinks from ten times its size to 0.8, sounds as it lands, swells to 1.1 and
    // settles at 0.8, about 0.7 s in all.
    flag->runAction(Sequence::create(DelayTime::create(0.2f), EaseBackOut(ScaleTo::create(0.2f, 0.8f)),
                                     CallFunc::create([] { playBoardSound(kSoundTargetDone); }),
                                     EaseBackOut(ScaleTo::create(0.2f, 1.1f)),
                                     EaseBackOut(ScaleTo::create(0.1f, 0.8f))));
}

// More than a test: a true result also disables the pause button and may swap the girl figures.
// Boss mode looks at the boss's health alone; other modes need every slot filled.
bool GameLayer::isTargetCompleteCheck() {
    bool complete = true;
    if (m_nGameMode == GAME_MODE_BOSS) {
        complete = bossHealthLeft() <= 0;
    } else {
        for (int k = 0; k < m_nTargetCount; ++k)
            if (m_nTargetGot[k] < m_nTargetNeed[k]) complete = false;
    }
    if (complete) disablePauseButton();
    // The visibility test makes repeated calls harmless: the animation starts once and is not
    // restarted by later checks.
    if (complete && m_nGameMode == GAME_MODE_NORMAL && g_nLevelIndex > 2 && m_pGirls[1] &&
        !m_pGirls[1]->isVisible()) {
        m_pGirls[0]->setVisible(false);
        m_pGirls[2]->setVisible(false);
        m_pGirls[1]->setVisible(true);
        m_pGirls[1]->getAnimation()->play("girl");
    }
    return complete;
}

void GameLayer::targetArrivelsound() {
    if (m_nGameMode == GAME_MODE_BOSS && !m_bTargetComplete) playBoardSound(kSoundBossHit);
}

void GameLayer::GameMonsterMouthEat(CandyBlock* monster) {
    if (m_bTargetComplete || m_bWin || !monster) return;
    // The bits are children of this layer, not of the board, so the monster's place is converted
    // first. It is read once, and the bits do not follow a monster that moves.
    Vec2 to = monster->getParent() ? monster->getParent()->convertToWorldSpace(monster->getPosition())
                                   : monster->getPosition();
    float boardScale = m_pGameBoard ? m_pGameBoard->getScale() : 1.f;
    for (int k = 0; k < m_nTargetCount; ++k) {
        Sprite* icon = m_targetIcons.at(static_cast<size_t>(k));
        for (int j = 0; j < 10; ++j) {
            Sprite* bit = Sprite::createWithSpriteFrameName(jewelInfo(m_nTargetKind[k] + 1).image);
            bit->setPosition(icon->getPosition());
            // Each target sends ten bits 0.1 s apart, fading from opacity 255 for the first to 120
            // for the last, which arrives after 0.9 + 0.5 = 1.4 s.
            bit->setOpacity(static_cast<uint8_t>(255 - 15 * j));
            bit->setScale(boardScale);
            addChild(bit, 1000);
            bit->runAction(Sequence::create(
                DelayTime::create(j * 0.1f),
                Spawn::create(MoveTo::create(0.5f, to), ScaleTo::create(0.5f, 0.3f)), RemoveSelf::create()));
        }
    }
}

void GameLayer::jumpStarted() {
    // A jump starts only from the resting figure. During a jump that figure is hidden, so further
    // launches do not restart it.
    if (!m_pGirls[0] || !m_pGirls[0]->isVisible() || m_pGirls[1]->isVisible()) return;
    m_pGirls[0]->setVisible(false);
    m_pGirls[2]->setVisible(true);
    m_pGirls[2]->getAnimation()->play("girl_3");
    runAfter(0.67f, [this] { jumpEnded(); });
}

void GameLayer::jumpEnded() {
    if (!m_pGirls[2]) return;
    m_pGirls[2]->setVisible(false);
    // If the targets were completed during the jump, figure 1 is already showing and the resting
    // one must stay hidden.
    if (!m_pGirls[1]->isVisible()) m_pGirls[0]->setVisible(true);
}
