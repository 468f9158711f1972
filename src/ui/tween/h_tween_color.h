#pragma once
#include "engine/scene/game_object.h"
#include "engine/ui/graphics/maskable_graphic.h"
#include "ui/tween/h_value_tween.h"

// Tints its graphic. Colours read from the graphic are kept at 8 bits a channel.
class HTweenColor : public HValueTween<engine::Color> {
  ENGINE_OBJECT(HTweenColor, HValueTween<engine::Color>)

  HTweenColor() : HValueTween(engine::Color(1, 1, 1, 1), engine::Color(1, 1, 1, 1)) {}
  // Each channel clamped to 0..1 and rounded to the nearest 1/255, ties to even.
  static engine::Color ToBytes(const engine::Color& c);

  // Looked up on first use.
  mutable engine::Ref<engine::MaskableGraphic> maskableGraphic;

 protected:
  bool FindTarget() override {
    maskableGraphic = gameObject()->GetComponent<engine::MaskableGraphic>();
    return HasTarget();
  }
  bool HasTarget() const override {
    if (!maskableGraphic.get()) maskableGraphic = gameObject()->GetComponent<engine::MaskableGraphic>();
    return maskableGraphic.get() != nullptr;
  }
  engine::Color Read() const override { return ToBytes(maskableGraphic->color()); }
  void Write(const engine::Color& v) override { maskableGraphic->set_color(v); }
};
