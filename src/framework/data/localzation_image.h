#pragma once
#include "engine/ui/graphics/image.h"
#include "framework/data/localized_component.h"

// Sets the override sprite of the image on its object to the sprite of `key`; without one the
// image shows its own sprite.
class LocalzationImage : public LocalizedComponent {
  ENGINE_OBJECT(LocalzationImage, LocalizedComponent)

  engine::Ref<engine::Image> image;

 protected:
  void FetchTarget() override;
  void Apply() override;
};
