// The play screen's music by id: 1 the level's music, 2 the bonus-time stars. The music
// switch and the file names belong to the application's sound; until it plays music by id
// itself, the id goes to the audio backend under a name of its own.
#pragma once

constexpr int kMusicLevel = 1;
constexpr int kMusicStars = 2;

void playMusic(int musicId, bool loop);
void stopMusic();
