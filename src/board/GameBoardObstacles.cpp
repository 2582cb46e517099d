// GameBoard: turn-end hooks of obstacles, collectibles and belts. The board calls them at the
// right moments already; what chocolate, vines, time bombs, monsters, cakes, baskets and belts
// then do is a later addition, so for now each one does nothing.
#include "board/GameBoard.h"

void GameBoard::makeChocolate() {}                // chocolate spreads to one neighbour
void GameBoard::makeWaterGrowp() {}               // vines grow by one cell
void GameBoard::makeTimeBoom() {}                 // time bombs count down
void GameBoard::makeBeltMove() {}                 // belts carry their elements one cell on
void GameBoard::monsterMove() {}                  // monsters climb, burrowing monsters wander
void GameBoard::checkCakeSuccess(CandyBlock*) {}  // a cake landing above an exit cell leaves
void GameBoard::setBasketShot(CandyBlock*) {}     // a broken basket recolours pieces
void GameBoard::getMonsterCreate() {}             // the refill may turn a piece into a monster
// Chocolate destroyed this turn does not spread at the turn's end.
void GameBoard::setDeleteChocolate(bool deleted) {
    chocolateDeleted = deleted;
}
