/*
 * Lets HValueTween drive the field of view of the Camera on the same object, which is looked up in
 * Awake.
 */
#pragma once
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "ui/tween/h_value_tween.h"

// Changes the field of view of its camera.
class HTweenCameraField : public HValueTween<float> {
  ENGINE_OBJECT(HTweenCameraField, HValueTween<float>)

  HTweenCameraField() : HValueTween(60, 59) {}
  void Awake() override { FindTarget(); }

  engine::Ref<engine::Camera> m_Camra;

 protected:
  bool FindTarget() override {
    m_Camra = gameObject()->GetComponent<engine::Camera>();
    return HasTarget();
  }
  bool HasTarget() const override { return m_Camra.get() != nullptr; }
  // Read and Write go straight to the camera, so HasTarget must hold before either is called.
  float Read() const override { return m_Camra->fieldOfView; }
  void Write(const float& v) override { m_Camra->fieldOfView = v; }
};
