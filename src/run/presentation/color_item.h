#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/math/color.h"

// One colour of a preset: the receivers with this key blend toward the colour.
struct ColorItem {
  std::string key;
  engine::Color targetColor = engine::Color::white();

  void Fields(engine::FieldVisitor& v) {
    v("key", key);
    v("targetColor", targetColor);
  }
};
