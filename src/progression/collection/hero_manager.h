#pragma once
#include <string>

// Hero ownership by fragments ("HeroGuide_" + index in the hero-info record) and the hero in
// use. This first version reads the catalog directly; the hero lists for the gates come with
// the catalogs' start-up.
class HeroManager {
 public:
  HeroManager() = delete;
  static std::string heroKey(int id) { return "HeroGuide_" + std::to_string(id); }
  // 100 or more own the hero.
  static int GetHeroGuideRealCount(int id);
  // Adds fragments and writes the record; the new count (or `addCount` for a hero not in the
  // catalog, which changes nothing).
  static int AddCount(int heroID, int addCount);
  // "DefaultCharacter" = id, written, then "Use_Skin".
  static void ApplySkin(int id, const std::string& useType);
};
