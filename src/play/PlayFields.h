// PlayFields: a level in play as one JSON object, the board's cells and, when the board is
// hosted in the play screen, the screen's moves, targets, stars and state. `sugary-lab play`
// prints it and the scripted screen driver's dump carries it under "play", so both speak
// the same fields.
#pragma once

#include <string>
#include <vector>

class GameBoard;
class GameLayer;

struct PlayedSwap {
    int col = 0, row = 0, dir = 0;
    bool accepted = false;
};

// What the play screen is doing, as the fields name it.
enum class PlayScreenState { Busy, Playing, Won, Failed };

struct PlayFieldsInput {
    int levelNumber = 0;
    long seed = 0;
    const std::vector<PlayedSwap>* swaps = nullptr;  // none: an empty list
    GameBoard* board = nullptr;                      // required
    GameLayer* screen = nullptr;                     // none: the board alone
    PlayScreenState state = PlayScreenState::Busy;   // read with a screen
};

// One JSON object on one line, without a line end.
std::string playFieldsJson(const PlayFieldsInput& in);

// The state of a play screen: won once the win is shown, failed while a failure dialog is
// open, playing when it waits for a swap, else busy.
PlayScreenState playScreenState(GameLayer* screen);
