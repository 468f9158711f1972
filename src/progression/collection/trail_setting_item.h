#pragma once
#include <string>

#include "engine/assets/sprite.h"
#include "progression/collection/catalog_row.h"

// One trail of the trail catalog.
struct TrailSettingItem : CatalogRow {
  engine::Ref<engine::Sprite> Icon;
  std::string prefabPath;  // resource path of the trail's template

  void Fields(engine::FieldVisitor& v) {
    CatalogRow::Fields(v);
    v("Icon", Icon);
    v("prefabPath", prefabPath);
  }
};
