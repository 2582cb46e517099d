#include "app/BoardSandbox.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "app/DebugOverlay.h"
#include "board/CandyBlock.h"
#include "board/GameBoard.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Scene.h"
#include "platform/TileLayerSprites.h"
#include "platform/TiledMap.h"

using namespace platform;

namespace {

constexpr float kPlayScale = 0.6329114f;  // the play screen's board scale
constexpr float kSideMargin = 8;          // design units kept free at each side of the board
constexpr float kTopAndBottom = 200;      // design units kept for the play screen's bars

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Level files carry their number in their name ("12.tmx"); other names play as level 10,
// late enough for every special piece to be made (as the lab plays them).
int numberFromFileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    size_t dot = name.find('.');
    std::string stem = name.substr(0, dot);
    return allDigits(stem) && stem.size() < 5 ? std::stoi(stem) : 10;
}

}  // namespace

std::string BoardSandbox::levelPath(const std::string& level, int& levelNumber, std::string& error) {
    if (allDigits(level) && level.size() < 5) {
        levelNumber = std::stoi(level);
        std::string name = "Sugary_glen/levels/" + level + ".tmx";
        std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        if (path.empty())
            error = "level " + level + " not found: no " + name + " under " +
                    FileUtils::getInstance()->getResourceRoot();
        return path;
    }
    struct stat st {};
    if (stat(level.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "level file not found: " + level;
        return {};
    }
    levelNumber = numberFromFileName(level);
    // Relative names would be looked up under the resource root; the player meant here.
    char absolute[PATH_MAX];
    return realpath(level.c_str(), absolute) ? std::string(absolute) : level;
}

float BoardSandbox::fitScale(Size mapSize, Size screen) {
    float scale = kPlayScale;
    if (mapSize.width > 0) scale = std::min(scale, (screen.width - 2 * kSideMargin) / mapSize.width);
    if (mapSize.height > 0) scale = std::min(scale, (screen.height - kTopAndBottom) / mapSize.height);
    return scale;
}

bool BoardSandbox::load(const std::string& level, int levelNumber, std::string& error) {
    int number = 1;
    std::string path = levelPath(level, number, error);
    if (path.empty()) return false;
    if (levelNumber > 0) number = levelNumber;
    BoardSession::setLevelNumber(number);
    if (!m_session.load(path, number, &error)) return false;
    GameBoard* board = m_session.board();
    addTileSprites(board->map);
    // The session placed the board as the play screen does; one too wide for the screen is
    // scaled down about the same centre.
    Size map = board->map->getContentSize();
    Vec2 centre =
        board->getPosition() + Vec2(map.width * board->getScaleX(), map.height * board->getScaleY()) / 2;
    board->setScale(fitScale(map, Director::getInstance()->getWinSize()));
    board->setCenterPos(centre);
    Node* scene = Director::getInstance()->getRunningScene();
    if (!scene && m_session.board()) scene = m_session.board()->getScene();
    if (!scene) {
        error = "the board has no scene";
        return false;
    }
    Size win = Director::getInstance()->getWinSize();
    scene->addChild(LayerColor::create({74, 46, 112, 255}, win.width, win.height), -100);
    m_debug = DebugOverlay::create();
    scene->addChild(m_debug, 100000);
    return true;
}

void BoardSandbox::toggleDebugView() {
    if (m_debug) m_debug->toggle();
}
