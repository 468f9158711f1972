/*
 * Declares a group that forwards one index to several ImageSpriteReplace components, whose sprite
 * arrays may differ in length.
 */
#pragma once
#include <vector>

#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "ui/controls/image_sprite_replace.h"

// Sets one index on several sprite replacers at once.
class ImageSpriteReplaceGroup : public engine::Behaviour {
  ENGINE_OBJECT(ImageSpriteReplaceGroup, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void SetIndex(int index);
  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("SetIndex", &ImageSpriteReplaceGroup::SetIndex);
  }

  // Entries may be empty; SetIndex passes over them.
  std::vector<engine::Ref<ImageSpriteReplace>> imageSpriteReplaces;
};
