// The draws of a song's change-model gates from the hero lists.
#include <set>
#include <vector>

#include "framework/core/common_extension.h"
#include "progression/collection/fragment_store.h"
#include "progression/collection/hero_manager.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/game_core_v11.h"
#include "run/v11/game_setting_v11.h"

namespace {
// Asks the count, not the lists, so it also answers for heroes that are in no list. An id without
// a catalog row counts 0 and is not owned.
bool Owned(int id) { return HeroManager::GetHeroGuideRealCount(id) >= fragment_store::kOwned; }

int RandomOf(const std::vector<int>& heroes, int none) {
  return heroes.empty() ? none : CommonExtension::Random(heroes);
}

int TryGetIndexFrom(int toTarget, int (*ramdomNoHas)()) {
  // With 3 and 5 unowned, an owned target 7 becomes 3 or 5; with none left to draw, 7 comes back.
  // An unowned target returns at once, with no draw made.
  if (!Owned(toTarget)) return toTarget;
  const int drawn = ramdomNoHas();
  if (drawn != -1) return drawn;
  return toTarget == -1 ? 0 : toTarget;
}

// The level's field-guide hero for -1; -1 stays when the level has no guide row.
int LevelHeroFor(int target) {
  if (target != -1) return target;
  const GameSetting_V11* setting = GameSetting_V11::Instance();
  const HeroFieldGuideItem* guide =
      setting ? setting->GetHeroGuideItem(HGameManager::currentLevel()) : nullptr;
  return guide ? guide->hero1_ID : -1;
}
}  // namespace

int HeroManager::RamdomNoHas() { return RandomOf(noHasHero(), -1); }
int HeroManager::SuperRamdomNoHas() { return RandomOf(superNoHasHero(), -1); }

int HeroManager::TryGetIndex(int toTarget) { return TryGetIndexFrom(toTarget, &RamdomNoHas); }
int HeroManager::SuperTryGetIndex(int toTarget) {
  return TryGetIndexFrom(toTarget, &SuperRamdomNoHas);
}

// The level's hero replaces -1 first, so the ownership test runs on a real hero whenever the level
// has a guide row.
int HeroManager::GetNotHasRamdom(int target) { return TryGetIndex(LevelHeroFor(target)); }
int HeroManager::GetSuperNotHasRamdom(int target) { return SuperTryGetIndex(LevelHeroFor(target)); }

int HeroManager::GetHasRamdom(int target) {
  constexpr int kLeftOpen = -2;
  const int inUse = GameCore_V11::GetDefauleIndex();
  int result;
  // With hero 4 in use, -1 gives 4, target 4 gives 0, an owned 6 gives 6 and an unowned 9 gives
  // -2.
  if (target == -1)
    result = inUse > 0 ? inUse : kLeftOpen;
  else if (!Owned(target))
    result = kLeftOpen;
  else
    result = target == inUse ? 0 : target;
  // Recorded so that RamdomHas passes this hero over for later gates.
  if (result != kLeftOpen) hasGroup().insert(result);
  return result;
}

int HeroManager::RamdomHas() {
  const std::vector<int>& owned = hasHero();
  if (owned.empty()) return -1;
  std::vector<int>& unused = realRamdomHasHero();
  unused.clear();
  const std::set<int>& given = hasGroup();
  // The work list is rebuilt on each call, so it follows changes in hasHero and hasGroup. The pick
  // itself is not added to hasGroup here.
  for (int id : owned)
    if (!given.count(id)) unused.push_back(id);
  // The early return above ensures that at least one of the two lists has a hero to draw.
  return CommonExtension::Random(unused.empty() ? owned : unused);
}

int HeroManager::SuperRamdomHas(int toTarget) {
  // Shares its work list with RamdomHas; each clears it before use, so nothing carries over, but
  // its contents last only until the next draw of either kind.
  std::vector<int>& others = realRamdomHasHero();
  others.clear();
  for (int id : superHasHero())
    if (id != toTarget) others.push_back(id);
  // Gives 0 when toTarget is the only super hero owned, as well as when there are none.
  return RandomOf(others, 0);
}

// These counts are list sizes, so they read 0 until the lists are filled.
int HeroManager::SuperHasCount() { return static_cast<int>(superHasHero().size()); }
int HeroManager::NoHasCount() { return static_cast<int>(noHasHero().size()); }
int HeroManager::SuperNoHasCount() { return static_cast<int>(superNoHasHero().size()); }
