/*
 * Animates a colour property of a renderer's material: the value is read from the cached material
 * and written through the renderer, while target lookup and tween building come from the base
 * templates.
 */
#pragma once
#include "ui/tween/h_tween_renderer_value.h"

class HTweenRendererColor : public HTweenRendererProperty<engine::Color> {
  ENGINE_OBJECT(HTweenRendererColor, HTweenRendererProperty<engine::Color>)

 protected:
  engine::Color Read() const override { return mat->GetColor(materialProperty); }
  // Written to the renderer's own material on each step.
  void Write(const engine::Color& v) override {
    if (engine::Material* own = render.get() ? render->material() : nullptr) own->SetColor(materialProperty, v);
  }
};
