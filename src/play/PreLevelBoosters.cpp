#include "play/PreLevelBoosters.h"

uint8_t isBFToolsSelect_1 = 0;
uint8_t isBFToolsSelect_2 = 0;
uint8_t isBFToolsSelect_3 = 0;

const int nPriceBoosterForce[kPreLevelBoosterCount] = {100, 150, 200};
const int unlock_bf_level[kPreLevelBoosterCount] = {9, 11, 14};

uint8_t& preLevelBoosterSelected(int p) {
    switch (p) {
        case 0:
            return isBFToolsSelect_1;
        case 1:
            return isBFToolsSelect_2;
        default:
            return isBFToolsSelect_3;
    }
}
