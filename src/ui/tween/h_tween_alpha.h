/*
 * Lets HValueTween drive the alpha of the CanvasGroup on the same object, which is looked up in
 * Awake.
 */
#pragma once
#include "engine/ui/canvas_group.h"
#include "engine/scene/game_object.h"
#include "ui/tween/h_value_tween.h"

// Fades the canvas group of its object.
class HTweenAlpha : public HValueTween<float> {
  ENGINE_OBJECT(HTweenAlpha, HValueTween<float>)

  HTweenAlpha() : HValueTween(1, 1) {}
  void Awake() override { FindTarget(); }

  engine::Ref<engine::CanvasGroup> canvas;

 protected:
  bool FindTarget() override {
    canvas = gameObject()->GetComponent<engine::CanvasGroup>();
    return HasTarget();
  }
  bool HasTarget() const override { return canvas.get() != nullptr; }
  // Neither Read nor Write tests canvas, so HasTarget must hold before either is called.
  float Read() const override { return canvas->alpha(); }
  void Write(const float& v) override { canvas->set_alpha(v); }
};
