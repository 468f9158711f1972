#pragma once
#include <memory>
#include <string>

#include "engine/core/fields.h"
#include "engine/math/color.h"

// One road template of the map setting table, keyed by MapID.
struct MapSettingItem {
  int MapID = 0;
  std::string name;  // label in the map editor
  engine::Color color{1, 1, 1, 1};  // editor only
  bool variableLength = false;  // false: every segment is `length` ms long
  int length = 0;                // ms
  float unitlength = 0;          // one road unit along the slope; sets the first segment's lead
  std::string prefab;            // template path, also the key of its object pool

  void Fields(engine::FieldVisitor& v);
};

using MapSettingItemPtr = std::shared_ptr<MapSettingItem>;
