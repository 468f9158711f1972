#pragma once
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/core/fields.h"
#include "progression/collection/buff_item.h"

// The buff table.
class BuffSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(BuffSetting, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "Setting/BuffSetting";
  // Ids the editor hands out start above this number.
  static constexpr int kFirstIdBase = 200000000;

  BuffSetting() = default;
  void Fields(engine::FieldVisitor& v) override;

  // A new row for the editor (not added to the list): eScore, id one above the larger of
  // kFirstIdBase and the highest id in the list.
  BuffItem CustomAddFunction() const;

  std::vector<BuffItem> buffItems;
};
