/*
 * Rounds each ad's share so that the full count of ads reaches 100, as three of 34 do.
 */
#include "services/ads/fragment_share.h"

namespace fragment_share {

int HeroOrTrail(int adCount) {
  switch (adCount) {
    case 2:
      return 50;
    case 3:
      return 34;
    case 4:
      return 25;
    case 5:
      return 20;
    default:
      return 100;
  }
}

int ShopCar(int adCount) { return adCount < 2 ? 100 : 100 / adCount + 1; }

}  // namespace fragment_share
