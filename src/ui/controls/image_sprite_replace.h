#pragma once
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/graphics/image.h"

// Shows sprites[index] as its image's override sprite; an index outside the array does nothing.
class ImageSpriteReplace : public engine::Behaviour {
  ENGINE_OBJECT(ImageSpriteReplace, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void SetIndex(int index);
  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("SetIndex", &ImageSpriteReplace::SetIndex);
  }

  std::vector<engine::Ref<engine::Sprite>> sprites;
  engine::Ref<engine::Image> image;
};
