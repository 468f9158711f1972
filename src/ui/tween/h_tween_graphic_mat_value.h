#pragma once
#include <string>

#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphics/maskable_graphic.h"
#include "ui/tween/h_value_tween.h"

// Tweens a float property of its graphic's material; the material is found when it starts.
class HTweenGraphicMatValue : public HValueTween<float> {
  ENGINE_OBJECT(HTweenGraphicMatValue, HValueTween<float>)

  HTweenGraphicMatValue() : HValueTween(0, 0) {}
  void Fields(engine::FieldVisitor& v) override {
    HValueTween::Fields(v);
    v("materialProperty", materialProperty);
  }
  void Start() override { FindTarget(); }

  std::string materialProperty;
  engine::Ref<engine::MaskableGraphic> maskableGraphic;
  engine::Ref<engine::Material> mat;

 protected:
  bool FindTarget() override {
    maskableGraphic = gameObject()->GetComponent<engine::MaskableGraphic>();
    mat = maskableGraphic.get() ? dynamic_cast<engine::Material*>(maskableGraphic->material()) : nullptr;
    return HasTarget();
  }
  // A play before Start (AutoPlay) animates nothing and logs it.
  bool HasTarget() const override { return mat.get() != nullptr; }
  float Read() const override { return mat->GetFloat(materialProperty); }
  void Write(const float& v) override { mat->SetFloat(materialProperty, v); }
  bool WritesFromOnReplay() const override { return false; }
};
