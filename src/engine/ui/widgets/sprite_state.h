#pragma once
#include "engine/assets/sprite.h"
#include "engine/core/fields.h"

namespace engine {

// Sprites a selectable's target image swaps to per state (none keeps the image's own).
struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;

  void Fields(FieldVisitor& v) {
    v("highlightedSprite", highlightedSprite);
    v("pressedSprite", pressedSprite);
    v("selectedSprite", selectedSprite);
    v("disabledSprite", disabledSprite);
  }
};

}  // namespace engine
