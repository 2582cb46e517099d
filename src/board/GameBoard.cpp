// GameBoard: construction, life, the grid and element creation, and the shatter call.
#include "board/GameBoard.h"

#include "board/BoardScreen.h"
#include "board/CandyBlock.h"
#include "board/CshatterSprite.h"
#include "board/ElementCatalogue.h"
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "platform/TiledMap.h"
#include "platform/Widgets.h"

using namespace platform;

GameBoard* GameBoard::g_this = nullptr;

// [SECTION] Construction and life

GameBoard::GameBoard() {
    createBoardLists();
    m_entryRow.fill(-1);
    m_channels.assign(kCells, 0);
}

// Another board's init may have taken over g_this by now, so it is cleared only while it still
// points here.
GameBoard::~GameBoard() {
    if (g_this == this) g_this = nullptr;
}

GameBoard* GameBoard::create() {
    return createNode<GameBoard>();
}

bool GameBoard::init() {
    if (!Layer::init()) return false;
    m_touchListener = EventListenerTouchOneByOne::create();
    // Touches the board claims still go on to other listeners.
    m_touchListener->setSwallowTouches(false);
    m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener,
                                                                                          this);
    g_this = this;
    busy = false;
    createdCount = 0;
    return true;
}

void GameBoard::onEnter() {
    Layer::onEnter();
    // The hint's markers are drawn later on this board: their pictures are made ready while
    // the screen opens, and room is kept for them among the board's children, not made in the
    // still frame the hint comes up in.
    m_hintActions.preparePictures(this);
    reserveChildren(getChildrenCount() + m_hintActions.keptMarkers());
}

void GameBoard::onPause() {
    busy = true;
}

void GameBoard::onResume() {
    busy = false;
    resume();
    // Interval 0 runs the tick once a frame. init does not schedule it.
    schedule([this](float dt) { onTick(dt); }, 0, "onTick");
}

// busy is a flag, not a count: after delay(0.5) and at once delay(0.2), onIdle clears it at 0.2 s.
void GameBoard::delay(float t) {
    busy = true;
    // Each wait is its own timed step, so an earlier shorter wait may end the hold first.
    runAction(Sequence::create(DelayTime::create(t), CallFunc::create([this] { onIdle(); })));
}

void GameBoard::onIdle() {
    busy = false;
}

// [SECTION] Grid and elements

CandyBlock* GameBoard::getCandy(int pos) const {
    return g_pCandys->atCell(pos);
}

CandyBlock* GameBoard::getCandy(int col, int row) const {
    // Column and row are checked separately because the sum would hide a bad column: column 11 in
    // row 0 gives 11, the first cell of row 1.
    if (col < 0 || col > 10 || row < 0 || row > 10) return nullptr;
    return getCandy(col + row * 11);
}

CandyBlock* GameBoard::getCover(int pos) const {
    return g_pCovers->atCell(pos);
}

CandyBlock* GameBoard::getCover(int col, int row) const {
    if (col < 0 || col > 10 || row < 0 || row > 10) return nullptr;
    return getCover(col + row * 11);
}

CandyBlock* GameBoard::getMask(int pos) const {
    return g_pMasks->atCell(pos);
}

CandyBlock* GameBoard::getMask(int col, int row) const {
    if (col < 0 || col > 10 || row < 0 || row > 10) return nullptr;
    return getMask(col + row * 11);
}

// The id and cell are set before the list receives the element, since adding it marks that cell's
// facts as changed. Monsters go to the top layer; other elements share the piece layer with the
// covers, one depth above them. Without a layer the element is still listed and counted.
CandyBlock* GameBoard::createCandy(int id, int pos) {
    CandyBlock* c = CandyBlock::create();
    c->initWithIndex(id, pos);
    Node* layer = isMonster(id) ? static_cast<Node*>(topLayer) : static_cast<Node*>(pieceLayer);
    if (layer) layer->addChild(c, 1);
    g_pCandys->pushBack(c);
    ++createdCount;
    return c;
}

CandyBlock* GameBoard::createCover(int id, int pos) {
    CandyBlock* c = CandyBlock::create();
    c->initWithIndex(id, pos);
    if (pieceLayer) pieceLayer->addChild(c, 0);
    g_pCovers->pushBack(c);
    return c;
}

CandyBlock* GameBoard::createMask(int value, int pos) {
    // Any value outside 1 to 4 falls through to id 72.
    int id = value == 1 ? 69 : value == 2 ? 70 : value == 3 ? 16 : value == 4 ? 71 : 72;
    CandyBlock* c = CandyBlock::create();
    c->initWithIndex(id, pos);
    // Several values can share later handling but not an id, so the value is kept too. Set before
    // the list is told, it needs no cellChanged call of its own.
    c->maskValue = value;
    if (topLayer) topLayer->addChild(c, 2);
    g_pMasks->pushBack(c);
    return c;
}

// Only lists the element: it is not attached to a layer and createdCount stays as it is. Null and
// already listed elements are ignored.
void GameBoard::addCandy(CandyBlock* c) {
    if (c && !g_pCandys->contains(c)) g_pCandys->pushBack(c);
}

// Subtracts half the scaled size from p, so the scale must be set before this call.
void GameBoard::setCenterPos(Vec2 p) {
    Size mapSize = map ? map->getContentSize() : Size(kCols * kCellSize, kRows * kCellSize);
    setPosition(p - Vec2(mapSize.width * getScaleX(), mapSize.height * getScaleY()) / 2);
}

// Here y is the middle of the row, whereas CandyBlock::restingPosition uses its lower edge. With
// cells of 87, pos 25 (column 3, row 2) gives (304, 217).
Vec2 GameBoard::cellCentre(int pos) {
    int col = pos % 11, row = pos / 11;
    return {col * kCellSize + 43, row * kCellSize + 43};
}

// [SECTION] Effects

// The shatter of a destroyed element's picture: its fragments fly out for 0.3 s, then it goes.
// It is drawn in the piece layer above the pieces (clipped to the board like them), so the
// fragments show over the neighbouring cells rather than under them.
void GameBoard::playArmatureWithName(int id, Vec2 pos, int elementId) {
    if (id != 14 || !pieceLayer) return;
    const char* image = jewelInfo(elementId).image;
    if (!image[0]) return;
    if (!BoardScreen::attached().showsBoard()) {
        CshatterSprite::drawLikeShatter(std::string("Sugary_glen/jewels_common/") + image, 4);
        return;
    }
    CshatterSprite* shatter =
        CshatterSprite::create(std::string("Sugary_glen/jewels_common/") + image, 4, 2.f);
    if (!shatter) return;
    shatter->setPosition(pos);
    pieceLayer->addChild(shatter, kShatterDepth);
    shatter->runAction(Sequence::create(shatter::CshatterAction::create(0.3f), RemoveSelf::create()));
}
