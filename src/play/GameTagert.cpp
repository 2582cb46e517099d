/*
 * Builds the shaded target panel and then lets actions run it. create() makes the layer, and
 * initWith() fills it and starts two independent sequences. The one on the box slides it through
 * and removes the layer after 1.7 s (0.3 + 1 + 0.4). The other runs on the play screen and calls
 * afterTagertMoveBack(). The targets are read from the screen once, while building, so they must
 * be set before create().
 */
#include "play/GameTagert.h"

#include <string>

#include "board/BoardSound.h"
#include "platform/Action.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "play/GameLayer.h"
#include "shell/GameApp.h"

using namespace platform;

namespace {
constexpr int kSoundIntro = 45;
constexpr float W = VIRT_WIDTH;
}  // namespace

GameTagert* GameTagert::create(GameLayer* screen) {
    auto* layer = new GameTagert();
    if (!layer->initWith(screen)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameTagert::initWith(GameLayer* screen) {
    if (!Layer::init()) return false;
    addChild(LayerColor::create({0, 0, 0, 150}, W, VIRT_HEIGHT));
    Layer* box = Layer::create();
    addChild(box);
    Sprite* panel = Sprite::createWithSpriteFrameName("game_target.png");
    panel->setPosition(256, 455);
    panel->setTag(200);
    box->addChild(panel);
    Sprite* title = Sprite::createWithSpriteFrameName("title_target.png");
    Size ps = panel->getContentSize();
    title->setPosition(ps.width * 0.55f, ps.height * 0.7f);
    panel->addChild(title);

    int n = screen->m_nTargetCount;
    for (int k = 0; k < n; ++k) {
        Sprite* icon = Sprite::createWithSpriteFrameName(screen->targetIconPicture(screen->m_nTargetKind[k]));
        // Centres the row on W * 0.6 with 85 between icons: three icons sit at offsets -85, 0 and
        // 85, a single one at 0.
        icon->setPosition(W * 0.6f - (n - 1) * 85 * 0.5f + k * 85, 410);
        icon->setScale(0.8f);
        box->addChild(icon);
        if (screen->m_nGameMode == GAME_MODE_NORMAL) {
            Label* need = Label::createWithBMFont(
                "font/score_white.fnt", std::to_string(screen->m_nTargetNeed[k]), TextHAlignment::CENTER);
            need->setAnchorPoint({0.5f, 0.5f});
            Size is = icon->getContentSize();
            need->setPosition(is.width * 0.5f + 1, 17);
            need->setScale(0.65f);
            icon->addChild(need);
        }
    }
    playBoardSound(kSoundIntro);
    // The box enters from the left and leaves to the right with the panel and icons; the shade is
    // a child of the layer, so it stays still.
    box->setPositionX(-W);
    box->runAction(Sequence::create(MoveTo::create(0.3f, {0, 0}), DelayTime::create(1.f),
                                    MoveBy::create(0.4f, {W, 0}),
                                    CallFunc::create([this] { removeFromParent(); })));
    // The play screen outlives this overlay; its start is timed from the opening.
    screen->runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([screen] {
                                           playBoardSound(kSoundIntro);
                                           screen->afterTagertMoveBack();
                                       })));
    return true;
}
