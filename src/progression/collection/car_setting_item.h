#pragma once
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/assets/sprite.h"
#include "progression/collection/catalog_row.h"

// One car of the car catalog.
struct CarSettingItem : CatalogRow {
  engine::Ref<engine::Sprite> Icon;
  std::string prefabPath;  // resource path of the car's template
  int Speed = 30;
  engine::Ref<engine::RuntimeAnimatorController> animatorCotroller;  // the rig's while driving

  void Fields(engine::FieldVisitor& v) {
    CatalogRow::Fields(v);
    v("Icon", Icon);
    v("prefabPath", prefabPath);
    v("Speed", Speed);
    v("animatorCotroller", animatorCotroller);
  }
};
