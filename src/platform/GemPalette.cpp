#include "platform/GemPalette.h"

namespace platform {

Gem gemColour(int index) {
    static const Gem kGems[6] = {
        {226, 46, 58},   // red heart
        {247, 140, 26},  // orange square
        {246, 214, 36},  // yellow star
        {58, 180, 72},   // green triangle
        {44, 118, 232},  // blue diamond
        {156, 64, 206},  // purple hexagon
    };
    return index >= 0 && index < 6 ? kGems[index] : Gem{255, 255, 255};
}

}  // namespace platform
