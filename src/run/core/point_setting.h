#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "run/core/point_setting_item.h"

// The table of point types that chart rows name, and the guide arrow's template.
class PointSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(PointSetting, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "Setting/PointSetting";

  PointSetting() = default;
  void Fields(engine::FieldVisitor& v) override;

  // Loaded from kResourcePath on first access, with pointDic filled. Never null: without the
  // asset an empty table stands in (logged as an error), so no point is placed.
  static PointSetting* Instance();

  // Fills pointDic anew from pointItem in list order; a later row of a type replaces an earlier.
  void FillPointDic();
  // The row of the type, or null.
  PointSettingItem* GetItem(int type);
  // The row's template path, or none when the type has no row.
  std::optional<std::string> GetObj(int type) const;
  // The same without a copy, for the paths that place and recycle points every frame; null
  // when the type has no row.
  const std::string* ObjPath(int type) const;

  std::vector<PointSettingItem> pointItem;
  engine::Ref<engine::GameObject> ArrowObject;
  std::map<int, PointSettingItem> pointDic;
};
