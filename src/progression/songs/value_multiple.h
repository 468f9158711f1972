#pragma once
#include "engine/core/fields.h"

// One row of the combo multiple table: above `value` combos the score is multiplied by `Multiple`.
struct ValueMultiple {
  float value = 0;
  float Multiple = 0;

  void Fields(engine::FieldVisitor& v) {
    v("value", value);
    v("Multiple", Multiple);
  }
};
