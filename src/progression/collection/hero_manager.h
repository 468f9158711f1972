#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "progression/collection/hero_guide_item.h"

// Hero ownership by fragments ("HeroGuide_" + index in the hero-info record), the hero in use,
// and the owned and unowned hero lists from which a song's change-model gates draw. A static
// class whose state lives per engine world; empty until Init. Main thread only.
class HeroManager {
 public:
  HeroManager() = delete;

  // Start-up, in one step; the hero catalog must be loaded first.
  static engine::Routine Init();

  // 100 for a hero open by default, else its fragments; 100 or more own the hero.
  static int GetHeroGuideRealCount(int id);
  // What the screens show: 100 while ads are off, else the real count.
  static int GetHeroGuideCount(int id);
  // Null (logged) for a hero without a save key.
  static HeroGuideItem* GetGuideItem(int id);
  // Adds fragments, moves a hero that reaches 100 to the owned lists and writes the record;
  // the new count, or `addCount` for a hero without a save key (nothing changes).
  static int AddCount(int heroID, int addCount);
  // "DefaultCharacter" = id, written, then "Use_Skin".
  static void ApplySkin(int id, const std::string& useType);
  // Rebuilds the four hero lists from the catalog and the counts.
  static void OnPointReaded();

  // ---- gate pickers ("random" draws from the engine's generator) ----
  // A random unowned hero (not super, not noRamdom), or -1.
  static int RamdomNoHas();
  static int SuperRamdomNoHas();
  // An unowned target as it is; for an owned one a random unowned hero, else the target (0 for
  // -1).
  static int TryGetIndex(int toTarget);
  static int SuperTryGetIndex(int toTarget);
  // For gates toward a hero not owned: -1 stands for the current level's field-guide hero;
  // then TryGetIndex (SuperTryGetIndex).
  static int GetNotHasRamdom(int target);
  static int GetSuperNotHasRamdom(int target);
  // For gates toward an owned hero: -1 stands for the hero in use when above 0, else -2 (left
  // for RamdomHas); an unowned target gives -2, the hero in use 0, any other the target. What
  // is not -2 joins hasGroup.
  static int GetHasRamdom(int target);
  // A random owned hero not yet given to a gate in this run; any owned hero when all were; -1
  // when none is owned.
  static int RamdomHas();
  // A random owned super hero other than toTarget, or 0.
  static int SuperRamdomHas(int toTarget);
  static int SuperHasCount();
  static int NoHasCount();
  static int SuperNoHasCount();

  // ---- state ----
  static std::map<int, std::string>& heroKey();  // index to save key
  static std::map<int, HeroGuideItem>& HeroGuideDic();
  // Owned and unowned heroes that are neither super nor noRamdom.
  static std::vector<int>& hasHero();
  static std::vector<int>& noHasHero();
  static std::vector<int>& superHasHero();
  static std::vector<int>& superNoHasHero();
  static std::vector<int>& realRamdomHasHero();  // RamdomHas's work list
  // Owned heroes already given to a gate in this run; cleared at every chart read.
  static std::set<int>& hasGroup();
};
