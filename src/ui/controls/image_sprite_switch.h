#pragma once
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/graphics/image.h"

// One sprite of an ImageSpriteSwitch and the event raised when its index is set.
struct ImageSprite_Simple {
  int index = 0;
  engine::Ref<engine::Sprite> sprite;
  engine::EventList<> onSetIndex;

  void Fields(engine::FieldVisitor& v) {
    v("index", index);
    v("sprite", sprite);
    v("onSetIndex", onSetIndex);
  }
};

// Shows a sprite by index on its image: every entry of the index applies, in order.
class ImageSpriteSwitch : public engine::Behaviour {
  ENGINE_OBJECT(ImageSpriteSwitch, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  // Remembers the index even when no entry has it.
  void SetIndex(int index);
  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("SetIndex", &ImageSpriteSwitch::SetIndex);
  }

  engine::Ref<engine::Image> image;
  std::vector<ImageSprite_Simple> switchImage;
  int index = 0;
};
