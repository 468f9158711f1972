/*
 * Applies the entries matching an index to one graphic, which Awake takes from the same object
 * when none is set. With several matches the last colour stays.
 */
#include "ui/controls/color_switch.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

ENGINE_REGISTER(ColorSwitch);

void ColorSwitch::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("image", image);
  v("switchGraphic", switchGraphic);
}

void ColorSwitch::Awake() {
  if (!image.get()) image = gameObject()->GetComponent<engine::Graphic>();
}

void ColorSwitch::SetIndex(int index) {
  for (Color_Simple& entry : switchGraphic) {
    if (entry.index != index) continue;
    // A missing graphic is only logged; the entry's event is still raised.
    if (engine::Graphic* graphic = image.get())
      graphic->set_color(entry.color);
    else
      engine::Log::Error("ColorSwitch: no graphic to colour for index " + std::to_string(index),
                         this);
    entry.onSetIndex.Invoke();
  }
}
