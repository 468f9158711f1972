#pragma once
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"

// A boss level: its level, the song played there and the icon of the level strip.
struct BossLevelItem {
  int level = 0;
  std::string name;
  engine::Ref<engine::Sprite> icon;

  void Fields(engine::FieldVisitor& v) {
    v("level", level);
    v("name", name);
    v("icon", icon);
  }
};
