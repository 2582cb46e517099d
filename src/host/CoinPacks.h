// The coin packs the host sells. Product id = 1000 + pack number (0 to 5); a pack grants
// its base coins plus its bonus coins. Prices are the host's business.
#pragma once

constexpr int kCoinPackCount = 6;
constexpr int kFirstCoinProductId = 1000;

extern const int nCoins[kCoinPackCount];      // base coins of each pack
extern const int nCoins_asc[kCoinPackCount];  // bonus coins of each pack

// Coins a successful purchase of the product grants; 0 for an id that is no pack.
int coinsForProduct(int productId);
