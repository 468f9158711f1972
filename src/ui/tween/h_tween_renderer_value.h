/*
 * Tweens one material property, picked by its name string. The template finds the renderer and its
 * material, and the concrete class supplies the typed get and set. Awake and Replay both go
 * through FindTarget, and later calls work on the references it cached.
 */
#pragma once
#include <string>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "ui/tween/h_value_tween.h"

// Tweens a property of its renderer's own material: a float, or a colour.
template <class T>
class HTweenRendererProperty : public HValueTween<T> {
 public:
  void Fields(engine::FieldVisitor& v) override {
    HValueTween<T>::Fields(v);
    v("materialProperty", materialProperty);
  }
  void Awake() override { FindTarget(); }

  std::string materialProperty;
  engine::Ref<engine::Renderer> render;
  engine::Ref<engine::Material> mat;

 protected:
  HTweenRendererProperty() : HValueTween<T>(T{}, T{}) {}
  bool FindTarget() override {
    render = this->gameObject()->template GetComponent<engine::Renderer>();
    // Without a renderer the material stays null, which HasTarget reports as having no target.
    mat = render.get() ? render->material() : nullptr;
    return HasTarget();
  }
  bool HasTarget() const override { return mat.get() != nullptr; }
  // Replay skips writing `from`, so a forward tween with fromTheCurrent set starts at the live
  // value.
  bool WritesFromOnReplay() const override { return false; }
};

class HTweenRendererValue : public HTweenRendererProperty<float> {
  ENGINE_OBJECT(HTweenRendererValue, HTweenRendererProperty<float>)

 protected:
  float Read() const override { return mat->GetFloat(materialProperty); }
  void Write(const float& v) override { mat->SetFloat(materialProperty, v); }
};
