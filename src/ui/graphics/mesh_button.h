#pragma once
#include "engine/scene/behaviour.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/raycast_filter.h"
#include "ui/graphics/mesh_mask.h"

// Limits pointer hits on an image to the inside of the mask polygon.
class MeshButton : public engine::Behaviour, public engine::ICanvasRaycastFilter {
  ENGINE_OBJECT(MeshButton, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::ICanvasCamera* eventCamera) const override;
  engine::Image* image() const;

  engine::Ref<MeshMask> mask;

 private:
  mutable engine::Ref<engine::Image> _image;
};
