#pragma once
#include <string>

#include "engine/core/fields.h"

// One effect of the effect list: the resource path of its template and a note for authors.
struct EffectSetting {
  std::string EffectPrefabPath;
  std::string des;

  void Fields(engine::FieldVisitor& v) {
    v("EffectPrefabPath", EffectPrefabPath);
    v("des", des);
  }
};
