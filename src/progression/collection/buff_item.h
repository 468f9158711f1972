/*
 * Holds one buff as plain data and hands each member, under its own name, to a field visitor.
 */
#pragma once
#include <string>

#include "engine/core/fields.h"
#include "progression/collection/value_add_type.h"

// One buff row of the buff table.
struct BuffItem {
  int id = 0;
  std::string name;
  ValueAddType addType = ValueAddType::eScore;
  float value = 0;

  void Fields(engine::FieldVisitor& v) {
    v("id", id);
    v("name", name);
    v("addType", addType);
    v("value", value);
  }
};
