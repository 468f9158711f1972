/*
 * Reads and adds fragments of heroes, cars and trails, and saves which one is in use. The count
 * methods find the catalog row through RowOf and pass it, with the item's save key, to
 * fragment_store, so no count is kept here. The apply methods send an analytics event and store
 * the choice through Use in the eGameInfo record.
 */
#include "framework/data/h_save.h"
#include "progression/collection/car_manager.h"
#include "progression/collection/fragment_store.h"
#include "progression/collection/hero_manager.h"
#include "progression/collection/item_catalogs.h"
#include "progression/collection/trail_manager.h"
#include "run/core/game_core.h"
#include "services/analytics/analytic_data_helper.h"

namespace {
using Save = HSave::SaveType;

// The trailing return type takes the row pointer from each catalog's own GetSetting, so one
// template serves three row types. It gives null when the catalog is missing, so fragment_store
// has to be ready for a null row.
template <class Catalog>
auto RowOf(int id) -> decltype(Catalog::Instance()->GetSetting(id)) {
  Catalog* catalog = Catalog::Instance();
  return catalog ? catalog->GetSetting(id) : nullptr;
}

// SaveInt sets the value and Save then writes the record; both must name the same record.
void Use(const char* defaultKey, int id) {
  HSave::SaveInt(defaultKey, id, Save::eGameInfo);
  HSave::Save(Save::eGameInfo);
}
}  // namespace

int HeroManager::GetHeroGuideRealCount(int id) {
  return fragment_store::RealCount(RowOf<CharacterSwitchSettingV11>(id), id, heroKey(id),
                                   Save::eHeroInfo);
}
int HeroManager::AddCount(int heroID, int addCount) {
  return fragment_store::Add(RowOf<CharacterSwitchSettingV11>(heroID), heroKey(heroID),
                             Save::eHeroInfo, addCount);
}
void HeroManager::ApplySkin(int id, const std::string& useType) {
  Use("DefaultCharacter", id);
  AnalyticDataHelper::Track(Event_DataType::Use_Skin,
                            EventProperties{{"UseType", useType}, {"skin_id", id}});
}

int CarManager::GetRealFragmentCount(int id) {
  return fragment_store::RealCount(RowOf<CarSetting>(id), id, carKey(id), Save::eCarInfo);
}
int CarManager::AddCount(int id, int addCount) {
  return fragment_store::Add(RowOf<CarSetting>(id), carKey(id), Save::eCarInfo, addCount);
}
// A saved choice of 0 or more wins. Otherwise the song being played decides: for a song named "X"
// the entry "DC_X" is read. Without a run core, a song name or such an entry the result is -1.
int CarManager::GetCurrentIndex() {
  const int chosen = HSave::LoadInt("DefaultCar", -1, Save::eGameInfo);
  if (chosen >= 0) return chosen;
  GameCore* core = GameCore::Instance();
  const std::string* song = core ? core->CurrentAudioItemDisName() : nullptr;
  return song ? HSave::LoadInt("DC_" + *song, -1, Save::eSongState) : -1;
}
void CarManager::ApplyCar(int id, const std::string& useType) {
  AnalyticDataHelper::Track(Event_DataType::Use_Car,
                            EventProperties{{"UseType", useType}, {"car_id", id}});
  Use("DefaultCar", id);
}

int TrailManager::GetRealFragmentCount(int id) {
  // Trails share the eCarInfo record with cars, so only the keys keep their counts apart.
  return fragment_store::RealCount(RowOf<TrailSetting>(id), id, trailKey(id), Save::eCarInfo);
}
int TrailManager::AddCount(int id, int addCount) {
  return fragment_store::Add(RowOf<TrailSetting>(id), trailKey(id), Save::eCarInfo, addCount);
}
void TrailManager::ApplyTrail(int id, const std::string& useType) {
  AnalyticDataHelper::Track(Event_DataType::Use_Trail,
                            EventProperties{{"UseType", useType}, {"trail_id", id}});
  Use("DefaultTrail", id);
}
