// GameLayer stand-in: answers as a play screen with no targets, no tutorial and no dialogs.
#include "play/GameLayer.h"

GameLayer* GameLayer::getInstance() {
    return nullptr;
}

platform::Scene* GameLayer::scene(int, int) {
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(platform::createNode<GameLayer>());
    return scene;
}

bool GameLayer::isTargetCompleteCheck() {
    return false;
}
bool GameLayer::detect_Win() {
    return false;
}
void GameLayer::detect_Failed() {}
void GameLayer::processNoMatch() {}
void GameLayer::showMsg(int) {}
void GameLayer::increaseMoves() {
    if (m_nMoves > 0) --m_nMoves;
}
void GameLayer::setTargetCandyFly(int, int, int, int) {}
void GameLayer::startUpdate() {}
void GameLayer::effect(int) {}
bool GameLayer::targetSingleFinsh(int) {
    return false;
}
bool GameLayer::isTargetElement(CandyBlock*) {
    return false;
}
bool GameLayer::hasTargetIcon(int targetNumber) const {
    return targetNumber >= 0 && targetNumber < m_nTargetCount;
}
void GameLayer::GameMonsterMouthEat(CandyBlock*) {}
void GameLayer::timeBoomWinAnimate(platform::Ref*, CandyBlock*) {}
bool GameLayer::isBottleVisible() const {
    return m_pBottle && m_pBottle->isVisible();
}
