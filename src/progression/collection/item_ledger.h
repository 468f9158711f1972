#pragma once
#include <map>
#include <string>

#include "framework/core/world_local.h"
#include "framework/data/h_save.h"
#include "progression/collection/car_save_item.h"
#include "progression/collection/fragment_store.h"
#include "services/analytics/analytic_data_helper.h"

// The save keys and fragment counts of one catalog of cars or trails (car-info record), kept
// per engine world; what CarManager and TrailManager share.
template <class Catalog>
struct ItemLedger {
  std::map<int, std::string> KeyDic;
  std::map<int, CarSaveItem> SaveDic;

  static ItemLedger& Get() { return framework::WorldLocal<ItemLedger>(); }

  // Empties the ledger, loads the catalog, then reads the counts of its rows.
  static engine::Routine Init(const char* keyPrefix) {
    Get().SaveDic.clear();
    Get().KeyDic.clear();
    engine::Routine catalogInit = Catalog::Init();
    co_await std::move(catalogInit);
    if (const Catalog* catalog = Catalog::Instance()) {
      ItemLedger& ledger = Get();
      fragment_store::Fill(catalog->settingItems, keyPrefix, HSave::SaveType::eCarInfo,
                           ledger.KeyDic, ledger.SaveDic, [](int id, int count) {
                             return CarSaveItem{id, count};
                           });
    }
  }

  static int RealCount(int id) {
    const Catalog* catalog = Catalog::Instance();
    const auto* row = catalog ? catalog->GetSetting(id) : nullptr;
    const CarSaveItem* item = row && !row->defaultOpen ? SaveItem(id) : nullptr;
    return fragment_store::RealCount(row, id, item ? &item->count : nullptr);
  }
  static int ShownCount(int id) {
    return fragment_store::ShowsEverythingOwned() ? fragment_store::kOwned : RealCount(id);
  }
  static CarSaveItem* SaveItem(int id) { return fragment_store::SavedItem(Get().SaveDic, id); }
  static int Add(int id, int addCount) {
    ItemLedger& ledger = Get();
    return fragment_store::Add(ledger.KeyDic, ledger.SaveDic, id, addCount,
                               HSave::SaveType::eCarInfo, [](int) {});
  }
  // Reports the choice, then saves it as the one in use.
  static void Apply(Event_DataType event, const char* idProperty, const char* defaultKey, int id,
                    const std::string& useType) {
    AnalyticDataHelper::Track(event, EventProperties{{"UseType", useType}, {idProperty, id}});
    HSave::SaveInt(defaultKey, id, HSave::SaveType::eGameInfo);
    HSave::Save(HSave::SaveType::eGameInfo);
  }
};
