// Special pieces firing alone: column and row blasters, bombs and the colour wipe.
#include "board/GameBoard.h"

void GameBoard::fireSpecial(CandyBlock*) {}
void GameBoard::fireColumnBlaster(CandyBlock*) {}
void GameBoard::fireRowBlaster(CandyBlock*) {}
void GameBoard::fireBomb(CandyBlock*) {}
void GameBoard::fireColourWipe(CandyBlock*) {}
void GameBoard::bomb(platform::Node*) {}
// onTouchEnded has already swapped the pair and set turnActive; the piece with index 24 comes
// first and the plain one second, whichever was touched. That path does not call countMove.
void GameBoard::processFiveCandyAction(CandyBlock*, CandyBlock*) {}
void GameBoard::processFiveCandyRemove(platform::Ref*, platform::Vector<CandyBlock>) {}
// Reached when canSwapCandy returns 3, with the pair still unswapped and both already in
// g_pDeletedCandys. countMove runs after this returns, so a matchCount set here would go back to
// 0.
void GameBoard::processSpecialJewel(CandyBlock*, CandyBlock*) {}
void GameBoard::processDoubleFiveCandy(platform::Ref*, platform::Ref*) {}
void GameBoard::BothBuffCombineMove(platform::Ref*, CandyBlock*) {}
void GameBoard::ChangeCandyBuffPaticle(platform::Ref*, CandyBlock*, int) {}
void GameBoard::playColAndRowWithAni5(int) {}
void GameBoard::DeleteColAndRowLoopWithAni5(float) {}
void GameBoard::delayToBoom(CandyBlock*) {}
void GameBoard::delayToRowAndCol(int, platform::Vec2) {}
void GameBoard::setDeleyTodeleteCandy(CandyBlock*, float) {}
// setBasketShot passes the beam's start, then its end, and negates the result for setRotation.
float GameBoard::watchAngle(platform::Vec2, platform::Vec2) { return 0; }
bool GameBoard::isSkippedByBlaster(CandyBlock*, CandyBlock*) const { return false; }
bool GameBoard::isSkippedByBomb(CandyBlock*, CandyBlock*) const { return false; }
