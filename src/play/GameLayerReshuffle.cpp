// GameLayer: the reshuffle. When the board has settled with no swap left while moves remain,
// a bottle comes on screen, the movable pieces fly into it, it shakes, and they are poured
// back onto their cells in a random order. The board's cycle waits while the bottle shows.
#include <cstdlib>

#include "board/BoardSound.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "platform/Action.h"
#include "platform/Armature.h"
#include "play/GameLayer.h"
#include "play/PlayState.h"

using namespace platform;

namespace {

constexpr int kSoundPour = 19;
constexpr int kSoundShake = 33;
constexpr float kStuckLoseDelay = 2.f;  // the last "no more match" message is read first

// Pieces that keep their cell: time bombs, lollipops, cakes, monsters, blocks and baskets.
bool staysInPlace(const CandyBlock* c) {
    int id = c->getIndex();
    if (isTimeBomb(id) || id == 15 || id == 29 || isCake(id) || isMonster(id)) return true;
    int kind = c->getKind();
    return kind == KIND_BLOCK || kind == KIND_BASKET;
}

}  // namespace

void GameLayer::processNoMatch() {
    if (!m_pGameBoard || m_pGameBoard->busy || isBottleVisible()) return;
    // Once the level is decided (bonus time, a failure dialog) the pieces stay where they are.
    if (m_bWin || g_GameOver || m_bFailPending) return;
    // A board that shuffle after shuffle gives no swap cannot be played on: the level is lost
    // rather than poured through the bottle for ever.
    if (m_pGameBoard->movesMade != m_nMovesAtLastShuffle) {
        m_nMovesAtLastShuffle = m_pGameBoard->movesMade;
        m_nShufflesWithoutSwap = 0;
    }
    if (m_nShufflesWithoutSwap >= kMaxShufflesWithoutSwap) {
        loseStuckBoard();
        return;
    }
    ++m_nShufflesWithoutSwap;
    ++m_nReshuffles;
    showMsg(1);
    m_pBottle->setScale(0);
    m_pBottle->setVisible(true);
    m_pBottle->runAction(Spawn::create(ScaleTo::create(0.6f, 1), RotateBy::create(0.6f, 360)));
    runAfter(1.f, [this] { collectCandies(nullptr); });
}

void GameLayer::collectCandies(Node*) {
    GameBoard* board = m_pGameBoard;
    if (!board) return;
    playBoardSound(kSoundPour);
    shakeBottle();
    m_shuffleList.clear();
    for (CandyBlock* c : *g_pCandys) {
        if (c->getPos() < 0 || c->getPos() > 120 || staysInPlace(c)) continue;
        if (board->getMask(c->getPos())) continue;
        m_shuffleList.pushBack(c);
    }
    Size bs = m_pBottle->getContentSize();
    Vec2 t(bs.width * 0.5f + 350, bs.height * 0.5f + 510);
    Vec2 origin = board->getPosition();
    for (CandyBlock* c : m_shuffleList) {
        Vec2 centre = c->getRealPosition();
        Vec2 seen(centre.x / board->getScaleX() + origin.x, centre.y / board->getScaleY() + origin.y);
        float d = t.distance(seen);
        c->runAction(
            Sequence::create(DelayTime::create(0.3f), MoveTo::create(d * 0.0005f, t), FadeOut::create(0)));
    }
}

void GameLayer::shakeBottle() {
    playBoardSound(kSoundShake);
    m_pBottle->getAnimation()->play("beizi");
    runAfter(1.5f, [this] { bottleEnded(); });
}

void GameLayer::bottleEnded() {
    std::vector<int> pool;
    pool.reserve(m_shuffleList.size());
    for (CandyBlock* c : m_shuffleList) pool.push_back(c->getPos());
    for (CandyBlock* c : m_shuffleList) {
        size_t pick = static_cast<size_t>(lrand48()) % pool.size();
        int cell = pool[pick];
        pool.erase(pool.begin() + static_cast<long>(pick));
        c->setOpacity(255);
        c->goRealPt(cell, 0.5f, 0.3f);
    }
    runAfter(1.f, [this] { hideButtle(); });
}

void GameLayer::loseStuckBoard() {
    // More moves cannot help, so no continue is offered: the "no more match" message shows
    // once more and the lose dialog follows.
    m_bFailPending = true;
    m_pGameBoard->onPause();
    showMsg(1);
    runAfter(kStuckLoseDelay, [this] {
        g_GameOver = true;
        m_nFailKind = FAIL_STUCK;
        showFaildLayer(nullptr);
    });
}

void GameLayer::hideButtle() {
    m_pBottle->setVisible(false);
}
