// The six piece colours, shared by the renderer's effects and the debug view, so a red
// piece bursts red. The placeholder art (tools/make_placeholder_art.py) paints the same colours.
#pragma once

#include <cstdint>

namespace platform {

struct Gem {
    uint8_t r, g, b;
};

// Colour of piece colour index 0..5 (ids 1..6); out of range gives white.
Gem gemColour(int index);

}  // namespace platform
