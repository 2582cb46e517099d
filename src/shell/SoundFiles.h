// The game's sound and music by number: which file each effect id and music id plays, and
// the order in which loading preloads them. Only the paths bind; the files come from
// tools/make_sounds.py.
#pragma once

#include <string>

using _EFFECT_ID = int;  // a sound effect: 0 to 56 (15, 16 and higher ids are silent)
using _BGM_ID = int;     // a music track: 0 to 5 (4 is silent)

constexpr int kEffectCount = 57;   // effect ids 0..56
constexpr int kMusicCount = 6;     // music ids 0..5
constexpr int kPreloadCount = 60;  // entries of the preload table

constexpr _BGM_ID kMusicMenu = 0;      // the map and the home screen
constexpr _BGM_ID kMusicLevel = 1;     // a level, one of two tracks drawn at random
constexpr _BGM_ID kMusicAchieve = 2;   // the level screen's coin collection
constexpr _BGM_ID kMusicReels = 3;     // the lucky wheel
constexpr _BGM_ID kMusicComplete = 5;  // the level complete dialog, once

constexpr _EFFECT_ID kEffectButton = 12;     // any button press
constexpr _EFFECT_ID kEffectStarAward = 41;  // a star shown on the complete dialog
constexpr _EFFECT_ID kEffectUnlock = 42;     // a booster unlock
constexpr _EFFECT_ID kEffectHello = 48;      // the home screen is built
constexpr _EFFECT_ID kEffectCrown = 54;      // a new best score

// The file of an effect id, or none ("") for a silent id.
const char* effectFile(_EFFECT_ID id);
// The file of a music id; id 1 takes `levelDraw` (an lrand48 draw): odd gives the first
// level track, even the second. None ("") for a silent id.
const char* musicFile(_BGM_ID id, long levelDraw);
// Entry i (0..59) of the preload table `mp3`; none outside it.
const char* preloadFile(int index);
