// The desktop window both window front ends (one level, the whole game) open, and what they
// share about it: the frame pace and the names of the pictures F12 takes.
#pragma once

#include <memory>
#include <string>

#include "app/GameOptions.h"
#include "platform/SdlWindow.h"

constexpr double kFrame = 1.0 / 60;
constexpr double kLongestFrame = 0.1;  // a stall (dragging the window) is not a time jump

// The window the options ask for; null once the player has been told on stderr why there is
// none (no display, or the window would not open).
std::unique_ptr<platform::SdlWindow> openGameWindow(const GameOptions& options);

// The game's music and effects pause while the window is minimised or has lost the focus,
// and go on when it has the focus again (as a phone's game does in the background).
void followWindowFocus(platform::SdlWindow& window);

// "shot.png" becomes "shot-N.png": the N-th picture taken with F12.
std::string numberedShot(const std::string& file, int n);
