#pragma once
#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"

// An image of the lobby template that shows its second sprite when it wakes.
class ABImage : public engine::Behaviour {
  ENGINE_OBJECT(ABImage, engine::Behaviour)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  engine::Ref<engine::Sprite> spiteA, spiteB;
  engine::Ref<engine::Image> image;
};
