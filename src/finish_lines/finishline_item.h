#pragma once
#include <string>

#include "engine/core/fields.h"

// One row of the finish-line table: the key songs name, and the resource path of the finish
// line's object template.
struct FinishlineItem {
  std::string key;
  std::string itemPrefab;

  void Fields(engine::FieldVisitor& v) {
    v("key", key);
    v("itemPrefab", itemPrefab);
  }
};
