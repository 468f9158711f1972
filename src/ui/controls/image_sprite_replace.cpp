/*
 * Swaps an image's sprite by index through its override sprite. Awake falls back to the Image on
 * the same object when none is assigned.
 */
#include "ui/controls/image_sprite_replace.h"

#include "engine/scene/game_object.h"

ENGINE_REGISTER(ImageSpriteReplace);

void ImageSpriteReplace::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("sprites", sprites);
  v("image", image);
}

void ImageSpriteReplace::Awake() {
  if (!image.get()) image = gameObject()->GetComponent<engine::Image>();
}

void ImageSpriteReplace::SetIndex(int index) {
  engine::Image* target = image.get();
  if (!target || index < 0 || index >= static_cast<int>(sprites.size())) return;
  // An empty entry passes null as the override.
  target->set_overrideSprite(sprites[static_cast<std::size_t>(index)].get());
}
