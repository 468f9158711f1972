/*
 * Binds the shared item ledger to the car catalog: most calls pass straight through, with the
 * car's own save keys and event names filled in here. Only the choice of the current car is worked
 * out in this code.
 */
#include "progression/collection/car_manager.h"

#include "progression/collection/car_setting.h"
#include "progression/collection/item_ledger.h"
#include "run/core/game_core.h"

namespace {
using Ledger = ItemLedger<CarSetting>;
using Save = HSave::SaveType;
}  // namespace

engine::Routine CarManager::Init() { return Ledger::Init("CarS_"); }
int CarManager::GetRealFragmentCount(int id) { return Ledger::RealCount(id); }
int CarManager::GetFragmentCount(int id) { return Ledger::ShownCount(id); }
CarSaveItem* CarManager::GetSaveItem(int id) { return Ledger::SaveItem(id); }
int CarManager::AddCount(int id, int addCount) { return Ledger::Add(id, addCount); }

int CarManager::GetCurrentIndex() {
  const int chosen = HSave::LoadInt("DefaultCar", -1, Save::eGameInfo);
  // Index 0 is a real car, so the test is for 0 or more; a negative value moves on to the song's
  // own car.
  if (chosen >= 0) return chosen;
  GameCore* core = GameCore::Instance();
  // Without a running core or a song name there is no key to build, and the result is -1.
  const std::string* song = core ? core->CurrentAudioItemDisName() : nullptr;
  return song ? HSave::LoadInt("DC_" + *song, -1, Save::eSongState) : -1;
}

void CarManager::ApplyCar(int id, const std::string& useType) {
  Ledger::Apply(Event_DataType::Use_Car, "car_id", "DefaultCar", id, useType);
}

// Both maps are handed out by mutable reference, so a caller's change alters the ledger itself.
std::map<int, std::string>& CarManager::KeyDic() { return Ledger::Get().KeyDic; }
std::map<int, CarSaveItem>& CarManager::SaveDic() { return Ledger::Get().SaveDic; }
