#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "run/presentation/color_item.h"

// A named colour preset: colour keys to target colours, reached over `changeTime` seconds.
// Its name is also the global event key that starts it.
struct ColorGroup {
  std::string GroupName;
  float changeTime = 2.0f;
  std::vector<ColorItem> colorItems;
  // Key to item; empty until built, and left unbuilt when a key repeats.
  std::optional<std::map<std::string, ColorItem>> colorGroup;

  // Run time.
  float tempTimer = 0.0f;
  bool finish = false;

  // Builds the key table from `colorItems`; a repeated key logs an error, leaves the table
  // unbuilt and returns false.
  bool Build();
  bool HasKey(const std::string& key) const;
  // The item of `key`, or null (also while the table is not built).
  const ColorItem* GetColor(const std::string& key) const;

  void Fields(engine::FieldVisitor& v) {
    v("GroupName", GroupName);
    v("changeTime", changeTime);
    v("colorItems", colorItems);
  }
};
