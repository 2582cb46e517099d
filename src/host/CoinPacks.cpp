#include "host/CoinPacks.h"

const int nCoins[kCoinPackCount] = {1500, 7500, 18000, 34000, 88000, 176000};
const int nCoins_asc[kCoinPackCount] = {100, 500, 1000, 3000, 10000, 25000};

int coinsForProduct(int productId) {
    // Checked before subtracting: any integer may arrive from the host.
    if (productId < kFirstCoinProductId || productId >= kFirstCoinProductId + kCoinPackCount) return 0;
    int pack = productId - kFirstCoinProductId;
    return nCoins[pack] + nCoins_asc[pack];
}
