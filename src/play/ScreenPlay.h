// ScreenPlay: one level played headless on the real play screen, started the way the level
// intro starts it (normal mode, no pre-level boosters): the scene of GameLayer run by the
// director with no canvas, swaps through the board's own touch listener, dialogs answered by
// pressing their buttons, and time passing only by frames of 1/60 s. The lab's `play
// --screen`, bot play and the play-screen tests drive levels through this.
//
// The caller owns the player's store and the application object (for saves) and the host.
#pragma once

#include <string>

#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "play/PlayFields.h"
#include "play/PlayState.h"

class GameBoard;
class GameLayer;
namespace platform {
class Scene;
class Node;
}  // namespace platform

class ScreenPlay {
public:
    static constexpr float kFrame = 1.f / 60.f;

    // What the screen is doing. Playing: settled and waiting for a swap.
    using State = PlayScreenState;
    // How a failure dialog is answered.
    enum class Answer { Coins, Video, Decline };

    ScreenPlay();
    ~ScreenPlay();
    ScreenPlay(const ScreenPlay&) = delete;
    ScreenPlay& operator=(const ScreenPlay&) = delete;

    // Sets g_nLevelIndex and the mode (normal unless setGameMode said otherwise) and opens the
    // play screen on the level file (none: "Sugary_glen/levels/N.tmx"). False with a message
    // when the level cannot be played.
    bool start(const std::string& levelPath, int levelNumber, std::string* error);
    // The mode the next start() plays in: boss mode is the level as map entry level + 999.
    void setGameMode(GAME_MODE mode) { m_mode = mode; }

    GameLayer* screen() const;
    GameBoard* board() const;
    void stepFrame();
    void stepSeconds(float seconds);

    State state() const;
    // Steps frames until the screen is idle: waiting for a swap (and still so one second
    // later), a failure or lose dialog open, or the result reached. False when that did not
    // happen within maxSeconds of virtual time.
    bool waitUntilIdle(float maxSeconds, State* reached = nullptr);
    // A slide from the centre of (col, row) in direction dir through the board's touch
    // listener. Returns whether it opened a turn.
    bool swap(int col, int row, int dir);
    // The same slide on any board (one whose screen is set aside, say).
    static bool swapOn(GameBoard* board, int col, int row, int dir);
    // The bot's swap: the hint's best swap (the one that clears most). False when the board
    // offers none or refused it.
    bool swapByHint();
    // Plays the hint's swap each turn until the level is won or a failure dialog opens (not
    // answered). Returns the state reached; Busy when the screen did not come to rest.
    State playByHint(float maxSecondsPerTurn = 120.f);
    // Answers the open failure dialog as a player would, by its buttons (and, for a video, the
    // offer's button once a video is ready). True when the level goes on.
    bool answerFailure(Answer answer, float maxSeconds = 30.f);
    // Presses a node on the screen: a touch that begins and ends on its centre.
    static void tap(platform::Node* node);
    // Uses in-game booster i as a player would: the flash booster (0) is tapped, the others are
    // dragged from their panel slot and released over cell (col, row). An empty stock opens the
    // booster shop, which buys one when the coins allow (and the drag is made again) or is
    // closed. Returns whether a booster was taken from the stock.
    bool useBooster(int i, int col, int row);
    // Drags booster i (1 to 4) from its slot to over cell (col, row) without letting go.
    void dragBoosterTo(int i, int col, int row);
    void releaseBooster(int col, int row);

private:
    bool waitFor(float maxSeconds, bool (*done)(const ScreenPlay&));

    bool pressBooster(int i, int col, int row);  // one tap or drag; false when the shop opened

    platform::RefPtr<platform::Scene> m_scene;
    GAME_MODE m_mode = GAME_MODE_NORMAL;
};
