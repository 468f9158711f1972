#pragma once
#include "engine/core/fields.h"

// One row of the hero field guide: the hero a gate toward "the level's hero" (-1) leads to.
struct HeroFieldGuideItem {
  int Level = 0;
  int hero1_ID = 0;
  int hero1_Count = 0;

  void Fields(engine::FieldVisitor& v) {
    v("Level", Level);
    v("hero1_ID", hero1_ID);
    v("hero1_Count", hero1_Count);
  }
};
