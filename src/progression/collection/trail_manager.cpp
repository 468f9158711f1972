/*
 * Forwards trail ownership and choice to ItemLedger<TrailSetting>, which holds the save keys and
 * counts. Init has to finish before counts are read or added, because it empties both maps first
 * and refills them only after the catalog has loaded.
 */
#include "progression/collection/trail_manager.h"

#include "progression/collection/item_ledger.h"
#include "progression/collection/trail_setting.h"

namespace {
using Ledger = ItemLedger<TrailSetting>;
using Save = HSave::SaveType;
}  // namespace

engine::Routine TrailManager::Init() { return Ledger::Init("TrailS_"); }
int TrailManager::GetRealFragmentCount(int id) { return Ledger::RealCount(id); }
int TrailManager::GetFragmentCount(int id) { return Ledger::ShownCount(id); }
CarSaveItem* TrailManager::GetSaveItem(int id) { return Ledger::SaveItem(id); }
int TrailManager::AddCount(int id, int addCount) { return Ledger::Add(id, addCount); }

int TrailManager::GetCurrentIndex() {
  const int chosen = HSave::LoadInt("DefaultTrail", -1, Save::eGameInfo);
  // Index 0 is a valid choice and is kept; a saved -5 comes back as -1.
  return chosen < 0 ? -1 : chosen;
}

void TrailManager::ApplyTrail(int id, const std::string& useType) {
  Ledger::Apply(Event_DataType::Use_Trail, "trail_id", "DefaultTrail", id, useType);
}

std::map<int, std::string>& TrailManager::KeyDic() { return Ledger::Get().KeyDic; }
std::map<int, CarSaveItem>& TrailManager::SaveDic() { return Ledger::Get().SaveDic; }
