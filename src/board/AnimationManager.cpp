// AnimationManager: the effect table (effect id -> animation, depth, scale, speed, extras).
#include "board/AnimationManager.h"

#include <string>

#include "board/BoardScreen.h"
#include "board/BoardSound.h"
#include "board/GameBoard.h"
#include "platform/Action.h"
#include "platform/Armature.h"

using namespace platform;

AnimationManager* m_animManager = nullptr;

namespace {

struct EffectSettings {
    const char* armature;  // "" for none
    int depth;
    float scaleX, scaleY;  // 0: as made
    float speed;           // 0: as made
    int sound;             // -1: none
};

// Ids 1..6 are filled in by colour; 14 and unknown ids play nothing.
EffectSettings effectFor(int id) {
    switch (id) {
        case 7:
        case 8:
            return {"TeXiao4", 11, 1.0f, 1.2f, 0.8f, -1};
        case 9:
            return {"bufxiaoguo2", 12, 1.0f, 1.0f, 1.2f, 13};
        case 10:
            return {"bufxiaoguo4", 11, 0, 0, 0.9f, -1};
        case 11:
            return {"starbaozha", 11, 0, 0, 0, -1};
        case 12:
            return {"shengcheng", 11, 0, 0, 1.0f, -1};
        case 13:
            return {"dituguang", 11, 0.9f, 0.9f, 1.0f, -1};
        case 21:
            return {"icedonghua", 11, 0, 0, 1.0f, 22};
        case 22:
            return {"kuangbaozha", 11, 0, 0, 1.0f, 22};
        case 23:
            return {"boomzhadan", 11, 0.7f, 0.7f, 1.0f, -1};
        case 24:
            return {"boomzhadan", 11, 3.0f, 3.0f, 0.5f, 13};
        case 25:
            return {"bossdaji", 11, 0.8f, 0.8f, 1.5f, -1};
        default:
            return {"", 0, 0, 0, 0, -1};
    }
}

}  // namespace

AnimationManager* AnimationManager::create() {
    return createNode<AnimationManager>();
}

bool AnimationManager::init() {
    if (!Layer::init()) return false;
    m_shade = LayerColor::create({0, 0, 0, 150});
    m_shade->setOpacity(0);
    addChild(m_shade);
    return true;
}

void AnimationManager::playArmatureWithName(int id, Vec2 pos, bool fromBoard) {
    std::string armature;
    EffectSettings settings{"", 0, 0, 0, 0, -1};
    if (id >= 1 && id <= 6) {
        armature = "jewel_" + std::to_string(id - 1);
        settings = {"", 10, 0.6f, 0.6f, 1.2f, -1};
    } else if (id >= 15 && id <= 20) {
        armature = "guaiwu" + std::to_string(id - 8);
        settings = {"", 11, 0, 0, 0.8f, -1};
    } else {
        settings = effectFor(id);
        armature = settings.armature;
    }
    if (armature.empty()) return;

    if (!BoardScreen::attached().showsBoard()) return;
    if (fromBoard) {
        // Board units to this layer: the play screen's board, or the live board without one.
        Node* shown = BoardScreen::attached().boardNode();
        Node* board = shown ? shown : GameBoard::g_this;
        if (board) {
            pos = {board->getPositionX() + pos.x * board->getScaleX(),
                   board->getPositionY() + pos.y * board->getScaleY()};
        }
    }
    if (id == 7) pos.x += 2;
    if (id == 8) pos.y += 2;

    Armature* effect = Armature::create(armature);
    effect->setPosition(pos);
    if (settings.scaleX > 0) effect->setScale(settings.scaleX, settings.scaleY);
    if (id == 8) effect->setRotation(90);
    if (settings.speed > 0) effect->getAnimation()->setSpeedScale(settings.speed);
    addChild(effect, settings.depth);
    // Done: stop, and go 0.1 s later. A looping effect never completes and stays.
    effect->getAnimation()->setMovementEventCallFunc(
        [](Armature* a, MovementEventType type, const std::string&) {
            if (type != MovementEventType::COMPLETE) return;
            a->getAnimation()->stop();
            a->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
        });
    effect->getAnimation()->playWithIndex(id == 10 ? 1 : 0);
    // Effect 10 plays its sound only when asked; every call from the board passes true.
    if (settings.sound >= 0) playBoardSound(settings.sound);
    if (id == 10 && fromBoard) playBoardSound(25);
    ++m_played;
    m_lastId = id;
}
