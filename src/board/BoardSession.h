// BoardSession: one level played headless, as the play screen would set it up: a scene run by
// the director with no canvas, the effect player, the level record and a board that is loaded,
// centred and resumed. Swaps go through the board's own touch listener; time passes only by
// stepping frames of 1/60 s. The lab's `play` command and the board tests drive a board
// through this.
#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"

class GameBoard;
class CandyBlock;
namespace platform {
class Scene;
}

class BoardSession {
public:
    static constexpr float kFrame = 1.f / 60.f;

    BoardSession();
    ~BoardSession();
    BoardSession(const BoardSession&) = delete;
    BoardSession& operator=(const BoardSession&) = delete;

    // Seeds the 48-bit generator with seed and starts the virtual clock at seed seconds.
    static void seed(long seed);
    // Sets the level being played (g_nLevelIndex), which gates the specials a line makes.
    static void setLevelNumber(int n);

    // Reads the level file into m_GameData and lays it out on a new board in a new scene.
    // Returns false with a message when the file cannot be read or is not a valid level.
    bool load(const std::string& path, int levelNumber, std::string* error);

    GameBoard* board() const { return m_board; }

    void stepFrame();
    // Steps frames until the board would take a touch; false when it did not within maxSeconds.
    bool waitUntilTouchable(float maxSeconds = 120.f);
    // Steps frames until nothing moves, busy is clear, no turn is open and no timed sequence
    // runs; false when that did not happen within maxSeconds of virtual time.
    bool waitUntilSettled(float maxSeconds = 120.f);
    void stepSeconds(float seconds);

    // A slide of 40 board units from the centre of (col, row) in direction dir (1 up, 2 down,
    // 3 left, 4 right), through the board's touch handlers. Returns whether it opened a turn.
    bool swap(int col, int row, int dir);
    // The same with any slide length (board units), for the slide threshold.
    bool slide(int col, int row, platform::Vec2 delta);
    // Screen point of a board point.
    platform::Vec2 toWorld(platform::Vec2 boardPoint) const;

    // One letter-per-cell picture of the board, row 10 first (see gridLegend()).
    std::vector<std::string> gridRows() const;
    static std::vector<std::string> gridRows(const GameBoard* board);  // the same for any board
    static const char* gridLegend();

private:
    platform::RefPtr<platform::Scene> m_scene;
    GameBoard* m_board = nullptr;
};
