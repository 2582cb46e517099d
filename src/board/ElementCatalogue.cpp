// The element catalogue table and the rules derived from an element id.
#include "board/ElementCatalogue.h"

// id, picture, degrade target, matchable, kind. The row index is the id.
const JewelInfo g_JewelInfos[kElementCount] = {
    {0, "", 0, 0, KIND_COVER},
    {1, "jewel_0.png", 0, 1, KIND_PIECE},
    {2, "jewel_1.png", 0, 1, KIND_PIECE},
    {3, "jewel_2.png", 0, 1, KIND_PIECE},
    {4, "jewel_3.png", 0, 1, KIND_PIECE},
    {5, "jewel_4.png", 0, 1, KIND_PIECE},
    {6, "jewel_5.png", 0, 1, KIND_PIECE},
    {7, "jewel_6.png", 0, 1, KIND_PIECE},  // large piece made by merging three 8s
    {8, "jewel_7.png", 0, 1, KIND_PIECE},  // small piece that merges
    {9, "monster_0.png", 0, 1, KIND_PIECE},
    {10, "monster_1.png", 0, 1, KIND_PIECE},
    {11, "monster_2.png", 0, 1, KIND_PIECE},
    {12, "monster_3.png", 0, 1, KIND_PIECE},
    {13, "monster_4.png", 0, 1, KIND_PIECE},
    {14, "monster_5.png", 0, 1, KIND_PIECE},
    {15, "lollipop.png", 0, 0, KIND_PIECE},
    {16, "mask_monster.png", 0, 1, KIND_MASK},  // burrowing monster, two hits
    {17, "cake_0.png", 0, 1, KIND_PIECE},
    {18, "cake_1.png", 0, 1, KIND_PIECE},
    {19, "cake_2.png", 0, 1, KIND_PIECE},
    {20, "cake_3.png", 0, 1, KIND_PIECE},
    {21, "flower.png", 0, 1, KIND_PIECE},
    {22, "jewel_row_col.png", 0, 1, KIND_PIECE},  // colourless line special
    {23, "jewel_bomb.png", 0, 1, KIND_PIECE},
    {24, "jewel_colorwipe.png", 0, 1, KIND_PIECE},
    {25, "jewel_block_s.png", 0, 1, KIND_BLOCK},
    {26, "jewel_block.png", 0, 1, KIND_BLOCK},
    {27, "block_cover_0.png", 0, 1, KIND_COVER},
    {28, "block_cover_1.png", 27, 1, KIND_COVER},
    {29, "lollipop_2.png", 15, 1, KIND_PIECE},
    {30, "jewel_rock_0.png", 31, 1, KIND_BLOCK},
    {31, "jewel_rock_1.png", 32, 1, KIND_BLOCK},
    {32, "jewel_rock_2.png", 0, 1, KIND_BLOCK},
    {33, "seed_0.png", 34, 1, KIND_BLOCK},
    {34, "seed_1.png", 35, 1, KIND_BLOCK},
    {35, "seed_2.png", 21, 1, KIND_BLOCK},
    {36, "jewel_block_0.png", 0, 1, KIND_BLOCK},
    {37, "jewel_block_1.png", 0, 1, KIND_BLOCK},
    {38, "jewel_block_2.png", 0, 1, KIND_BLOCK},
    {39, "jewel_block_3.png", 0, 1, KIND_BLOCK},
    {40, "jewel_block_4.png", 0, 1, KIND_BLOCK},
    {41, "jewel_block_5.png", 0, 1, KIND_BLOCK},
    {42, "jewel_choco_machine.png", 0, 0, KIND_BLOCK},
    {43, "jewel_chocolate.png", 0, 1, KIND_BLOCK},
    {44, "jewel_counter_0.png", 0, 1, KIND_PIECE},
    {45, "jewel_counter_1.png", 0, 1, KIND_PIECE},
    {46, "jewel_counter_2.png", 0, 1, KIND_PIECE},
    {47, "jewel_counter_3.png", 0, 1, KIND_PIECE},
    {48, "jewel_counter_4.png", 0, 1, KIND_PIECE},
    {49, "jewel_counter_5.png", 0, 1, KIND_PIECE},
    {50, "jewel_0.png", 0, 1, KIND_PIECE},
    {51, "jewel_0.png", 0, 1, KIND_PIECE},
    {52, "jewel_0.png", 0, 1, KIND_PIECE},
    {53, "jewel_1.png", 0, 1, KIND_PIECE},
    {54, "jewel_1.png", 0, 1, KIND_PIECE},
    {55, "jewel_1.png", 0, 1, KIND_PIECE},
    {56, "jewel_2.png", 0, 1, KIND_PIECE},
    {57, "jewel_2.png", 0, 1, KIND_PIECE},
    {58, "jewel_2.png", 0, 1, KIND_PIECE},
    {59, "jewel_3.png", 0, 1, KIND_PIECE},
    {60, "jewel_3.png", 0, 1, KIND_PIECE},
    {61, "jewel_3.png", 0, 1, KIND_PIECE},
    {62, "jewel_4.png", 0, 1, KIND_PIECE},
    {63, "jewel_4.png", 0, 1, KIND_PIECE},
    {64, "jewel_4.png", 0, 1, KIND_PIECE},
    {65, "jewel_5.png", 0, 1, KIND_PIECE},
    {66, "jewel_5.png", 0, 1, KIND_PIECE},
    {67, "jewel_5.png", 0, 1, KIND_PIECE},
    {68, "jewel_vine_seed.png", 0, 0, KIND_BLOCK},
    {69, "block_mask_ice.png", 0, 1, KIND_MASK},
    {70, "block_mask_lock.png", 0, 1, KIND_MASK},
    {71, "block_vine_lock_0.png", 0, 1, KIND_MASK},
    {72, "block_vine_lock_1.png", 0, 1, KIND_MASK},
    {73, "basket_1.png", 0, 1, KIND_BASKET},
    {74, "basket_2.png", 0, 1, KIND_BASKET},
    {75, "basket_3.png", 0, 1, KIND_BASKET},
    {76, "basket_4.png", 0, 1, KIND_BASKET},
    {77, "basket_5.png", 0, 1, KIND_BASKET},
    {78, "basket_6.png", 0, 1, KIND_BASKET},
    {79, "", 0, 1, KIND_PIECE},  // placeholder row; no rule creates it
};

// The id serves directly as the row number, so rows may not be reordered or dropped from the
// middle. The reference points into the constant table and stays valid for the whole run.
const JewelInfo& jewelInfo(int id) {
    // Row 0 has an empty picture, no degrade target and matchable 0, so a bad id such as -1 or 80
    // reads as an element that cannot line up and has nothing to draw.
    if (id < 0 || id >= kElementCount) return g_JewelInfos[0];
    return g_JewelInfos[id];
}

// Maps the forms of one colour to the same number, so that they can line up with each other:
// monster 10, time bomb 45 and id 53 all give 2, as does plain piece 2. The cell facts keep the
// result in seven bits beside kLinesUp, so it must stay below 128.
int colourIndex(int id) {
    if (isMonster(id)) return id - 8;
    if (isTimeBomb(id)) return id - 43;
    // Three neighbouring ids share a colour and the division drops the remainder: 50 to 52 give 1,
    // 53 to 55 give 2, and 67 gives 17 / 3 + 1 = 6.
    if (id >= 50 && id <= 67) return (id - 50) / 3 + 1;
    // Ids such as 7, 8 or 21 therefore equal only themselves. A coloured block (36 to 41) also
    // yields its id here, not a colour from 1 to 6.
    return id;
}

int specialTypeForId(int id) {
    // The range check must come before the remainder: 49 would give index -1, in front of the
    // array. Ids 22 to 24 also leave here without a special type.
    if (id < 50 || id > 67) return SPECIAL_NONE;
    // Ordered by the place of the id within its colour's three, not by enum value: 53 is a row
    // blaster, 54 a column blaster, 55 a bomb.
    static const int byRemainder[3] = {SPECIAL_ROW, SPECIAL_COLUMN, SPECIAL_BOMB};
    return byRemainder[(id - 50) % 3];
}
