#pragma once

// Fragments one completed ad gives toward an item that takes `adCount` ads.
namespace fragment_share {

// Heroes and trails: 2 -> 50, 3 -> 34, 4 -> 25, 5 -> 20; any other count owns at once (100).
int HeroOrTrail(int adCount);
// Shop cars: below 2 owns at once; otherwise 100 / adCount + 1 (4 -> 26).
int ShopCar(int adCount);

}  // namespace fragment_share
