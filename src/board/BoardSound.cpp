// Default sound player of the board: the bare effect id to the audio backend.
#include "board/BoardSound.h"

#include "board/BoardScreen.h"
#include "platform/Audio.h"

namespace {
BoardSoundPlayer& installedPlayer() {
    static BoardSoundPlayer player;
    return player;
}
}  // namespace

void playBoardSound(int effectId) {
    if (!BoardScreen::attached().showsBoard()) return;
    if (installedPlayer()) {
        installedPlayer()(effectId);
        return;
    }
    platform::Audio::backend()->playEffect("", effectId);
}

void setBoardSoundPlayer(BoardSoundPlayer player) {
    installedPlayer() = std::move(player);
}
