// Hints and the no-move check.
#include "board/GameBoard.h"

bool GameBoard::isNoMatch() { return false; }
void GameBoard::addTips() {}
void GameBoard::setRemoveTips() {}
