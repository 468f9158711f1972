/*
 * Holds one gift table per engine world and loads it again if it has been dropped. Load runs first
 * and waits for the table's Init; giftSetting then returns the held table, or reloads it and calls
 * Rebuild, which leaves the saved day alone.
 */
#include "progression/collection/gift_table.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "framework/core/world_local.h"
#include "progression/collection/gift_setting.h"

namespace {
struct GiftTableStatics {
  engine::Ref<GiftSetting> table;
  bool loaded = false;   // Load has run
  bool missing = false;  // reported once
};

GiftTableStatics& Statics() { return framework::WorldLocal<GiftTableStatics>(); }

GiftSetting* LoadAsset() {
  auto& s = Statics();
  s.table = engine::Resources::Load<GiftSetting>(GiftSetting::kResourcePath);
  // Also stops giftSetting from retrying, and logging the error, on every call.
  s.missing = !s.table;
  if (s.missing)
    engine::Log::Error(std::string("GiftTable: no gift table at \"") + GiftSetting::kResourcePath +
                       "\"; there are no gifts");
  return s.table.get();
}
}  // namespace

engine::Routine GiftTable::Load() {
  Statics().loaded = true;
  GiftSetting* table = LoadAsset();
  if (!table) co_return;
  engine::Routine init = table->Init(false);
  co_await std::move(init);
}

GiftSetting* GiftTable::giftSetting() {
  auto& s = Statics();
  if (!s.table && s.loaded && !s.missing) {
    if (GiftSetting* table = LoadAsset()) {
      engine::Log::Warning("GiftTable: the gift table was unloaded; it is rebuilt from the save");
      table->Rebuild();
    }
  }
  // LoadAsset stores into the same statics, so `s` already sees a reloaded table.
  return s.table.get();
}
