#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/scene/component.h"

// One note of a Guide: a component of the scene and what it is for.
struct GuideItem {
  engine::Ref<engine::Component> item;
  std::string Des;

  void Fields(engine::FieldVisitor& v) {
    v("item", item);
    v("Des", Des);
  }
};
