// The element catalogue: one fixed row per element id 0 to 79 (picture, degrade chain,
// whether it can line up, its layer class), and the colour and special-type rules that follow
// from an id. Every board rule speaks in these ids.
#pragma once

#include <cstdint>

struct JewelInfo {
    int32_t id;         // equals the row index
    const char* image;  // sprite frame name; "" for ids 0 and 79
    int32_t next;       // what one hit turns it into; 0: removed when hit
    int32_t matchable;  // 1: can take part in a line
    int32_t kind;       // ElementKind
};

enum ElementKind : int32_t {
    KIND_COVER = 0,   // floor tile under the cell's piece
    KIND_PIECE = 1,   // movable: swapped, falls, matched when matchable
    KIND_BLOCK = 2,   // immovable obstacle in the piece layer
    KIND_MASK = 4,    // overlay on top of a cell
    KIND_BASKET = 5,  // collectible hit by matches beside it
};

// Special types an element can carry.
enum SpecialType : int {
    SPECIAL_NONE = 0,
    SPECIAL_COLUMN = 2,  // column blaster
    SPECIAL_ROW = 3,     // row blaster
    SPECIAL_BOMB = 4,
    SPECIAL_WIPE = 5,  // colour wipe
};

constexpr int kElementCount = 80;
extern const JewelInfo g_JewelInfos[kElementCount];

// The catalogue row of id; ids outside 0..79 read as row 0 (no element).
const JewelInfo& jewelInfo(int id);
// Colour index used for matching: 1..6 for coloured elements, else the id itself.
int colourIndex(int id);
// Special type an element set up from id gets (ids 50 to 67), else 0.
int specialTypeForId(int id);
inline bool isPlainPiece(int id) {
    return id >= 1 && id <= 6;
}
inline bool isMonster(int id) {
    return id >= 9 && id <= 14;
}
inline bool isTimeBomb(int id) {
    return id >= 44 && id <= 49;
}
inline bool isCake(int id) {
    return id >= 17 && id <= 20;
}
inline bool isBasket(int id) {
    return id >= 73 && id <= 78;
}
inline bool isColouredBlock(int id) {
    return id >= 36 && id <= 41;
}
