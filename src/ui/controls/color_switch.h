#pragma once
#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/graphics/graphic.h"

// One colour of a ColorSwitch and the event raised when its index is set.
struct Color_Simple {
  int index = 0;
  engine::Color color;
  engine::EventList<> onSetIndex;

  void Fields(engine::FieldVisitor& v) {
    v("index", index);
    v("color", color);
    v("onSetIndex", onSetIndex);
  }
};

// Colours its graphic by index: every entry of the index applies, in order.
class ColorSwitch : public engine::Behaviour {
  ENGINE_OBJECT(ColorSwitch, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  // An index with no entry changes nothing.
  void SetIndex(int index);
  static void RegisterMethods(engine::MethodTable& t) { t.Add("SetIndex", &ColorSwitch::SetIndex); }

  engine::Ref<engine::Graphic> image;
  std::vector<Color_Simple> switchGraphic;
};
