#pragma once

// The hero catalog's ownership counts. This first version knows no fragments yet: every hero
// counts 0 (not owned); the catalog replaces it.
class HeroManager {
 public:
  HeroManager() = delete;
  // Fragments of the hero; 100 or more own it.
  static int GetHeroGuideRealCount(int /*id*/) { return 0; }
};
