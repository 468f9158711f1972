#include "ui/controls/image_sprite_switch.h"

#include "engine/scene/game_object.h"

ENGINE_REGISTER(ImageSpriteSwitch);

void ImageSpriteSwitch::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("image", image);
  v("switchImage", switchImage);
  v("index", index);
}

void ImageSpriteSwitch::Awake() {
  if (!image.get()) image = gameObject()->GetComponent<engine::Image>();
}

void ImageSpriteSwitch::SetIndex(int newIndex) {
  index = newIndex;
  for (ImageSprite_Simple& entry : switchImage) {
    if (entry.index != newIndex) continue;
    // Always the override sprite: there is no edit mode in which the image's own sprite is
    // the one to change.
    if (engine::Image* target = image.get()) target->set_overrideSprite(entry.sprite.get());
    entry.onSetIndex.Invoke();
  }
}
