// GameBoard: laying out a level file: the map of cells, the background map, the display
// layers, the starting elements, the obstacle settings and the starting fill.
#include <cmath>

#include "board/BoardArt.h"
#include "board/CandyBlock.h"
#include "board/ElementCatalogue.h"
#include "board/GameBoard.h"
#include "board/LevelText.h"
#include "board/LevelsData.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Sprite.h"
#include "platform/TiledMap.h"
#include "platform/Widgets.h"

using namespace platform;
using namespace leveltext;

namespace {

std::vector<long> intsOf(const TMXTiledMap& map, const char* name) {
    return parseIntList(map.getProperty(name)).value_or(std::vector<long>{});
}

long intOf(const TMXTiledMap& map, const char* name) {
    return parseInt(map.getProperty(name)).value_or(0);
}

std::vector<std::vector<long>> entriesOf(const TMXTiledMap& map, const char* name, size_t arity) {
    return parseEntries(map.getProperty(name), arity).value_or(std::vector<std::vector<long>>{});
}

// Weights of a spawn setting: the listed values in order, 0 for missing ones.
template <size_t N>
void readWeights(const std::vector<long>& values, std::array<int, N>& weights) {
    for (size_t k = 0; k < N; ++k) weights[k] = k < values.size() ? static_cast<int>(values[k]) : 0;
}

}  // namespace

bool GameBoard::loadLevel(int n, std::string* error) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(LevelsData::levelFileName(n));
    if (path.empty()) {
        if (error) *error = "level file " + LevelsData::levelFileName(n) + " not found";
        return false;
    }
    return loadLevelFile(n, path, error);
}

void GameBoard::resetTurnState() {
    busy = false;
    m_lastSeedStamp = -1;
    m_noLineVersion = m_noFillVersion = ~0ul;
    idleTime = stillTime = 0;
    movesMade = 0;
    matchCount = 0;
    turnActive = 0;
    cascadeCount = 0;
    comboKind = 0;
    loopStage = 0;
    loopRunning = false;
    bulletsInFlight = 0;
    clearedCells.clear();
    swapAnchor = selected = target = nullptr;
    chocolateDeleted = false;
    monsterTurns = 0;
    monsterInterval = 2;
    basketTurns = 0;
    basketInterval = 3;
    outOfMoves = monsterEscaped = bombExploded = false;
    escapedMonsters.clear();
    bombsAtZero.clear();
    m_goingOff = nullptr;
    monstersEscapedCount = bombsExplodedCount = 0;
    tipShown = false;
    tipCandies[0] = tipCandies[1] = nullptr;
    columnStack.fill(0);
    forgetPortalPasses();
}

void GameBoard::clearBoardDisplay() {
    // Timed steps of the last level (delayed hits, sequences) must not reach the new one.
    stopAllActions();
    unschedule("DeleteColAndRowLoopWithAni5");
    removeAllChildren();
    map = nullptr;
    pieceLayer = nullptr;
    topLayer = nullptr;
}

void GameBoard::buildLayers() {
    topLayer = Layer::create();
    topLayer->setContentSize({kCols * kCellSize, kRows * kCellSize});
    // Pieces are drawn only inside the board's cells; new pieces wait hidden above their
    // column's entry cell. The bottom row is part of the board like every other.
    pieceLayer = ClippingNode::create();
    for (int pos = 0; pos < kCells; ++pos) {
        int col = pos % 11, row = pos / 11;
        if (m_entryRow[col] >= 0 && row > m_entryRow[col]) continue;
        if (isBeltClipGap(pos)) continue;
        Vec2 c = cellCentre(pos);
        pieceLayer->addStencilRect(Rect(c.x - kCellSize / 2, c.y - kCellSize / 2, kCellSize, kCellSize));
    }
    addChild(pieceLayer, 2);
    addChild(topLayer, 3);
}

void GameBoard::drawPortal(int pos, int value) {
    auto swirlAt = [this](int cell, bool below) {
        Node* swirl = boardart::makeAnimation("xuanzhuan", "xuanzhuan", 1.f);
        swirl->setScale(0.8f, 0.4f);
        int col = cell % 11, row = cell / 11;
        float y = below ? row * kCellSize - 10 : (row + 1) * kCellSize + 10;
        swirl->setPosition((col + 0.5f) * kCellSize, y);
        addChild(swirl, 1000);
    };
    if (value <= 16) {
        swirlAt(pos, true);
    } else {
        swirlAt(pos, false);
    }
    if (value > 32) {
        int col = pos % 11;
        for (int row = pos / 11 + 1; row <= 10; ++row)
            if (m_channels[static_cast<size_t>(row * 11 + col)] == value - 16) swirlAt(row * 11 + col, true);
    }
}

void GameBoard::placeStartingElements() {
    const LevelInfo& info = *m_GameData;
    for (int pos = 0; pos < kCells; ++pos) {
        int col = pos % 11, row = pos / 11;
        int jewel = LevelInfo::at(info.jewels, col, row);
        if (jewel < 1) {
            if (cells[pos] == 0) createCandy(getCandyIndex(), pos);
        } else if (!getCandy(pos) && jewel != 69) {
            CandyBlock* c = createCandy(jewel, pos);
            // A special placed by the level shows its kind, as one made in play does; the
            // catalogue gives ids 50 to 67 the plain picture of their colour.
            if (jewel == 24) c->runCandyAction(SPECIAL_WIPE);
            if (specialTypeForId(jewel) != SPECIAL_NONE) c->runCandyAction(specialTypeForId(jewel));
            if (jewel == 68) vineSeeds.pushBack(c);
        }
        int mask = LevelInfo::at(info.masks, col, row);
        if (mask > 0) createMask(mask, pos);
        int cover = LevelInfo::at(info.covers, col, row);
        if (cover > 0) createCover(cover + 26, pos);
        int channel = LevelInfo::at(info.channels, col, row);
        if (channel > 0) drawPortal(pos, channel);
    }
}

void GameBoard::placeInitialMonsters() {
    auto colours = intsOf(*map, "monster_colors");
    size_t cursor = 0;
    for (const auto& e : entriesOf(*map, "init_monsters_pos", 2)) {
        int pos = static_cast<int>(e[0] * 11 + e[1]);
        CandyBlock* c = getCandy(pos);
        if (!c || colours.empty()) continue;
        RefPtr<CandyBlock> keep(c);
        g_pCandys->eraseObject(c);
        c->removeFromParent();
        createCandy(static_cast<int>(colours[cursor]) + 9, pos);
        cursor = (cursor + 1) % colours.size();
    }
}

void GameBoard::placeInitialCakes() {
    for (const auto& e : entriesOf(*map, "init_cake_index_pos", 3)) {
        int id = 17 + static_cast<int>(e[0]);
        int pos = static_cast<int>(e[1] * 11 + e[2]);
        if (CandyBlock* c = getCandy(pos)) {
            c->initWithIndex(id, pos);
        } else {
            createCandy(id, pos);
        }
    }
}

void GameBoard::placeInitialTimers() {
    for (const auto& e : entriesOf(*map, "init_timer_count_pos", 3)) {
        int pos = static_cast<int>(e[1] * 11 + e[2]);
        CandyBlock* c = getCandy(pos);
        if (!c) continue;
        if (isPlainPiece(c->getIndex())) c->initWithIndex(c->getIndex() + 43, pos);
        // Only a time bomb shows and counts down a counter.
        if (isTimeBomb(c->getIndex())) c->setTimeCount(static_cast<int>(e[0]));
    }
}

void GameBoard::readSpawnSettings() {
    const TMXTiledMap& m = *map;
    chocolateSetting =
        m.getProperty("is_chocolate").empty() ? -1 : static_cast<int>(intOf(m, "is_chocolate"));
    if (m.getProperty("drop_monster_prob").empty()) {
        monsterMax = -1;
        monsterWeights.fill(-1);
    } else {
        monsterMax = static_cast<int>(intOf(m, "max_monster_count"));
        readWeights(intsOf(m, "drop_monster_prob"), monsterWeights);
    }
    if (m.getProperty("drop_cake_prob").empty()) {
        cakeMax = -1;
        cakeWeights.fill(-1);
    } else {
        cakeMax = static_cast<int>(intOf(m, "max_cake_count"));
        readWeights(intsOf(m, "drop_cake_prob"), cakeWeights);
    }
    auto boss = intsOf(m, "boss_mode");
    bossValues = {-1, -1};
    for (size_t i = 0; i < boss.size() && i < 2; ++i) bossValues[i] = static_cast<int>(boss[i]);
    if (m.getProperty("drop_timer_count").empty()) {
        timerDropCount = timerMax = -1;
        timerWeights.fill(-1);
    } else {
        timerDropCount = static_cast<int>(intOf(m, "drop_timer_count"));
        timerMax = static_cast<int>(intOf(m, "max_timer_count"));
        readWeights(intsOf(m, "drop_timer_prob"), timerWeights);
    }
    if (m.getProperty("drop_basket_prob").empty()) {
        basketMax = -1;
        basketWeights.fill(-1);
    } else {
        basketMax = static_cast<int>(intOf(m, "max_basket_count"));
        readWeights(intsOf(m, "drop_basket_prob"), basketWeights);
    }
}

// Lays out the level at path. The record of the same file is read into m_GameData first, so
// the board and the record always describe the same level (and a broken file goes no further).
bool GameBoard::loadLevelFile(int n, const std::string& path, std::string* error) {
    LevelInfo* record = LevelsData::sharedUserData()->loadLevelFile(n, path, error);
    if (!record) return false;
    m_GameData = record;
    std::string why;
    RefPtr<TMXTiledMap> background(TMXTiledMap::createWithError(path, why));
    if (!background) {
        if (error) *error = why;
        return false;
    }

    // 1. A clean board.
    resetTurnState();
    g_pCandys->clear();
    g_pDeletedCandys->clear();
    g_pCovers->clear();
    g_pMasks->clear();
    belts.clear();
    vineSeeds.clear();
    clearBoardDisplay();
    levelNumber = n;

    // 2. The map of cells, the portals and the entry points.
    const LevelInfo& info = *m_GameData;
    for (int pos = 0; pos < kCells; ++pos) {
        int col = pos % 11, row = pos / 11;
        cells[pos] = LevelInfo::at(info.blocks, col, row) == 0 ? 0 : -1;
        int channel = LevelInfo::at(info.channels, col, row);
        m_channels[static_cast<size_t>(pos)] = channel > 0 ? channel : 0;
    }
    for (int col = 0; col < kCols; ++col) {
        const FallPoint& f = info.fallPoints[col];
        m_entryRow[col] = (f.col == 0 && f.row == 0) ? -1 : static_cast<int>(f.row);
    }

    // 3. The background: only "blocks" and "belts" draw; exit cells get their sign.
    map = background.get();
    addChild(map, 0);
    for (const char* hidden : {"jewels", "masks", "covers", "channels", "symbol"})
        if (TMXLayer* layer = map->getLayer(hidden)) layer->setVisible(false);
    for (int32_t exitCell : info.symbols) {
        if (exitCell <= 0) continue;
        Sprite* sign = Sprite::createWithSpriteFrameName("symbol.png");
        sign->setAnchorPoint({0.5f, 0.5f});
        sign->setPosition(cellCentre(exitCell) + Vec2(0, 5));
        addChild(sign, 1);
    }
    addBeltClipBefore();

    // 4 to 14. Layers, starting elements and the obstacle settings.
    buildLayers();
    placeStartingElements();
    readSpawnSettings();
    placeInitialMonsters();
    placeInitialCakes();
    placeInitialTimers();

    // 15. No line stands on the starting board.
    fillBoard(true);
    return true;
}
