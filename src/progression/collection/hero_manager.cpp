/*
 * Keeps the fragment count of each hero and sorts hero indices into owned and unowned lists. Init
 * fills the save keys and counts from the catalog, OnPointReaded derives the four lists from those
 * counts, and AddCount moves a hero across when its count reaches the threshold. Init must
 * therefore run before the other two. All state sits in one world-local struct.
 */
#include "progression/collection/hero_manager.h"

#include <algorithm>

#include "framework/core/world_local.h"
#include "framework/data/h_save.h"
#include "progression/collection/character_switch_setting_v11.h"
#include "progression/collection/fragment_store.h"
#include "services/analytics/analytic_data_helper.h"

namespace {
using Save = HSave::SaveType;

struct HeroManagerStatics {
  std::map<int, std::string> heroKey;
  std::map<int, HeroGuideItem> HeroGuideDic;
  std::vector<int> hasHero;
  std::vector<int> noHasHero;
  std::vector<int> superHasHero;
  std::vector<int> superNoHasHero;
  std::vector<int> realRamdomHasHero;
  std::set<int> hasGroup;
};

HeroManagerStatics& Statics() { return framework::WorldLocal<HeroManagerStatics>(); }

const CharacterSwitchSettingItem* RowOf(int id) {
  const CharacterSwitchSettingV11* catalog = CharacterSwitchSettingV11::Instance();
  return catalog ? catalog->GetSetting(id) : nullptr;
}

// Removes each copy of the id and adds it only if absent, so repeating the move for a hero already
// owned leaves a single entry.
void MoveTo(std::vector<int>& from, std::vector<int>& to, int id) {
  from.erase(std::remove(from.begin(), from.end(), id), from.end());
  if (std::find(to.begin(), to.end(), id) == to.end()) to.push_back(id);
}
}  // namespace

engine::Routine HeroManager::Init() {
  auto& s = Statics();
  // Fill skips an index that already has a key, so without clearing both maps a second Init would
  // keep the old counts.
  s.HeroGuideDic.clear();
  s.heroKey.clear();
  if (const CharacterSwitchSettingV11* catalog = CharacterSwitchSettingV11::Instance()) {
    fragment_store::Fill(catalog->settingItems, "HeroGuide_", Save::eHeroInfo, s.heroKey,
                         s.HeroGuideDic, [](int id, int count) {
                           return HeroGuideItem{id, count};
                         });
  } else {
    engine::Log::Error("HeroManager: the hero catalog is not loaded; no hero has fragments");
  }
  co_return;
}

int HeroManager::GetHeroGuideRealCount(int id) {
  const CharacterSwitchSettingItem* row = RowOf(id);
  // A hero open by default needs no saved count, and one without a row is logged by RealCount, so
  // neither goes through GetGuideItem, which would log a miss of its own.
  const HeroGuideItem* item = row && !row->defaultOpen ? GetGuideItem(id) : nullptr;
  return fragment_store::RealCount(row, id, item ? &item->count : nullptr);
}

int HeroManager::GetHeroGuideCount(int id) {
  // With ads off this gives 100 for any id, even one without a row, so it suits display; ownership
  // decisions here use the real count.
  return fragment_store::ShowsEverythingOwned() ? fragment_store::kOwned
                                                : GetHeroGuideRealCount(id);
}

HeroGuideItem* HeroManager::GetGuideItem(int id) {
  return fragment_store::SavedItem(Statics().HeroGuideDic, id);
}

int HeroManager::AddCount(int heroID, int addCount) {
  auto& s = Statics();
  return fragment_store::Add(s.heroKey, s.HeroGuideDic, heroID, addCount, Save::eHeroInfo,
                             [&](int count) {
                               // 95 plus 10 gives 105 and moves the hero. A count below 100 leaves
                               // the lists as they are until OnPointReaded rebuilds them.
                               if (count < fragment_store::kOwned) return;
                               const CharacterSwitchSettingItem* row = RowOf(heroID);
                               if (row && row->super)
                                 MoveTo(s.superNoHasHero, s.superHasHero, heroID);
                               else
                                 MoveTo(s.noHasHero, s.hasHero, heroID);
                             });
}

void HeroManager::ApplySkin(int id, const std::string& useType) {
  HSave::SaveInt("DefaultCharacter", id, Save::eGameInfo);
  HSave::Save(Save::eGameInfo);
  AnalyticDataHelper::Track(Event_DataType::Use_Skin,
                            EventProperties{{"UseType", useType}, {"skin_id", id}});
}

void HeroManager::OnPointReaded() {
  auto& s = Statics();
  // Cleared before the catalog is checked, so a missing catalog leaves empty lists rather than
  // those of an earlier call.
  s.hasHero.clear();
  s.noHasHero.clear();
  s.superHasHero.clear();
  s.superNoHasHero.clear();
  const CharacterSwitchSettingV11* catalog = CharacterSwitchSettingV11::Instance();
  if (!catalog) return;
  for (const CharacterSwitchSettingItem& row : catalog->settingItems) {
    // The shown count would read 100 for all heroes while ads are off and leave no unowned hero to
    // draw.
    const bool owned = GetHeroGuideRealCount(row.index) >= fragment_store::kOwned;
    // `super` is tested first, so a super row enters a super list even with noRamdom set; a plain
    // row with noRamdom enters none.
    if (row.super)
      (owned ? s.superHasHero : s.superNoHasHero).push_back(row.index);
    else if (!row.noRamdom)
      (owned ? s.hasHero : s.noHasHero).push_back(row.index);
  }
}

// These accessors hand out the live containers, so a change made through them is seen by the next
// picker.
std::map<int, std::string>& HeroManager::heroKey() { return Statics().heroKey; }
std::map<int, HeroGuideItem>& HeroManager::HeroGuideDic() { return Statics().HeroGuideDic; }
std::vector<int>& HeroManager::hasHero() { return Statics().hasHero; }
std::vector<int>& HeroManager::noHasHero() { return Statics().noHasHero; }
std::vector<int>& HeroManager::superHasHero() { return Statics().superHasHero; }
std::vector<int>& HeroManager::superNoHasHero() { return Statics().superNoHasHero; }
std::vector<int>& HeroManager::realRamdomHasHero() { return Statics().realRamdomHasHero; }
std::set<int>& HeroManager::hasGroup() { return Statics().hasGroup; }
