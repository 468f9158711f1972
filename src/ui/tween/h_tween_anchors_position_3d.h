/*
 * Lets HValueTween drive all three axes of the anchored position, where HTweenAnchorsPosition
 * handles two, through the RectTransform found in Awake.
 */
#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/scene/game_object.h"
#include "ui/tween/h_value_tween.h"

// Moves the anchored 3D position of its rectangle.
class HTweenAnchorsPosition3D : public HValueTween<engine::Vector3> {
  ENGINE_OBJECT(HTweenAnchorsPosition3D, HValueTween<engine::Vector3>)

  HTweenAnchorsPosition3D() : HValueTween(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0)) {}
  void Awake() override { FindTarget(); }

  engine::Ref<engine::RectTransform> tran;

 protected:
  // Replaces the held reference and reports whether a rectangle was found.
  bool FindTarget() override {
    tran = gameObject()->GetComponent<engine::RectTransform>();
    return HasTarget();
  }
  bool HasTarget() const override { return tran.get() != nullptr; }
  // tran is not tested here or in Write, so HasTarget must hold first.
  engine::Vector3 Read() const override { return tran->anchoredPosition3D(); }
  void Write(const engine::Vector3& v) override { tran->set_anchoredPosition3D(v); }
};
