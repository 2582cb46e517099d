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

// The play screen's members, each after a comma: moves_left, targets, stars, state,
// fail_kind, coins and reshuffles, then the booster stocks and the boss (BoosterFields.h).
std::string playScreenMembers(GameLayer* screen, PlayScreenState state);

// One JSON object on one line, without a line end: the board's fields (level_number, seed,
// score, moves_made, swaps, cells, grid, monsters_escaped, bombs_exploded), then `members`
// (none, or ones starting with a comma, such as playScreenMembers).
std::string playFieldsJson(int levelNumber, long seed, const std::vector<PlayedSwap>& swaps, GameBoard* board,
                           const std::string& members = "");

// The state of a play screen: won once the win is shown, failed while a failure dialog is
// open, playing when it waits for a swap, else busy.
PlayScreenState playScreenState(GameLayer* screen);
