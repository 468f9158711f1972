/*
 * Hands out three settings assets, each loaded at most once per engine world. Each Instance() goes
 * through InstanceOf, which keeps the result in a WorldLocal slot, so later calls only return the
 * stored pointer.
 */
#include "progression/collection/item_catalogs.h"

#include "engine/assets/resources.h"
#include "framework/core/world_local.h"

ENGINE_REGISTER(CharacterSwitchSettingV11);
ENGINE_REGISTER(CarSetting);
ENGINE_REGISTER(TrailSetting);

namespace {
template <class Asset>
struct Loaded {
  // Set before the load is attempted, so a missing asset costs one attempt per world; a null asset
  // alone could not tell "not asked yet" from "asked and not found".
  bool tried = false;
  engine::Ref<Asset> asset;
};
template <class Asset>
Asset* InstanceOf() {
  Loaded<Asset>& slot = framework::WorldLocal<Loaded<Asset>>();
  if (!slot.tried) {
    slot.tried = true;
    slot.asset = engine::Resources::Load<Asset>(Asset::kResourcePath);
  }
  return slot.asset.get();
}
}  // namespace

CharacterSwitchSettingV11* CharacterSwitchSettingV11::Instance() {
  return InstanceOf<CharacterSwitchSettingV11>();
}
CarSetting* CarSetting::Instance() { return InstanceOf<CarSetting>(); }
TrailSetting* TrailSetting::Instance() { return InstanceOf<TrailSetting>(); }

// Works without an instance because it fetches the catalog itself.
engine::Sprite* CharacterSwitchSettingV11::GetHeroIcon(int index) {
  const CharacterSwitchSettingV11* catalog = Instance();
  const CharacterSwitchSettingItem* row = catalog ? catalog->GetSetting(index) : nullptr;
  return row ? row->icon.get() : nullptr;
}

void CharacterSwitchSettingV11::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("settingItems", settingItems);
}
void CarSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("settingItems", settingItems);
}
void TrailSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("settingItems", settingItems);
}
