/*
 * Loads the buff table into a map by id and answers lookups from it, with all state in one struct
 * per world. Init fills the cache and empties the values before it waits its one frame. Lookups
 * made before that find empty maps and give null or 0.
 */
#include "progression/collection/buff_manager.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "framework/core/world_local.h"
#include "progression/collection/buff_setting.h"

namespace {
struct BuffManagerStatics {
  engine::Ref<BuffSetting> buffSetting;
  std::map<int, BuffItem> buffCache;
  std::map<ValueAddType, float> buffValueDic;
};

BuffManagerStatics& Statics() { return framework::WorldLocal<BuffManagerStatics>(); }

void FillCache() {
  auto& s = Statics();
  // Emptied before the load, so a missing table leaves no buffs at all and not the rows of an
  // earlier Init.
  s.buffCache.clear();
  s.buffSetting = engine::Resources::Load<BuffSetting>(BuffSetting::kResourcePath);
  if (!s.buffSetting) {
    engine::Log::Error(std::string("BuffManager: no buff table at \"") +
                       BuffSetting::kResourcePath + "\"; there are no buffs");
    return;
  }
  // The cache holds copies of the rows, so GetBuff points into the map and not into the asset.
  // emplace never overwrites: of two rows with id 5 the second is refused and reported.
  for (const BuffItem& item : s.buffSetting->buffItems) {
    // Ids are meant to be distinct; the first row keeps a repeated one.
    if (!s.buffCache.emplace(item.id, item).second)
      engine::Log::Warning("BuffManager: buff id " + std::to_string(item.id) +
                           " is repeated; the row \"" + item.name + "\" is ignored");
  }
}
}  // namespace

engine::Routine BuffManager::Init() {
  FillCache();
  UpdateBuff();
  co_await engine::NextFrame{};
}

const BuffItem* BuffManager::GetBuff(int id) {
  auto& cache = Statics().buffCache;
  auto it = cache.find(id);
  return it == cache.end() ? nullptr : &it->second;
}

float BuffManager::GetBuffValue(ValueAddType t) {
  auto& values = Statics().buffValueDic;
  // find and not operator[], which would add an entry for each kind asked about and show it in
  // buffValueDic().
  auto it = values.find(t);
  return it == values.end() ? 0.0f : it->second;
}

void BuffManager::UpdateBuff() { Statics().buffValueDic.clear(); }

void BuffManager::UpdateSkinBuff(std::map<ValueAddType, float>&, int) {}

BuffSetting* BuffManager::buffSetting() { return Statics().buffSetting.get(); }
const std::map<int, BuffItem>& BuffManager::buffCache() { return Statics().buffCache; }
const std::map<ValueAddType, float>& BuffManager::buffValueDic() { return Statics().buffValueDic; }
