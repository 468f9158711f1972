#pragma once
#include "engine/core/fields.h"

// How a catalog item is unlocked from the hero atlas.
struct UnloclItem {
  bool unlock = true;  // can be unlocked at all (by ads or coins)
  bool onlyAd = true;  // by rewarded ads only
  int adCount = 1;     // rewarded ads that own the item
  int coinCount = 0;

  void Fields(engine::FieldVisitor& v) {
    v("unlock", unlock);
    v("onlyAd", onlyAd);
    v("adCount", adCount);
    v("coinCount", coinCount);
  }
};
