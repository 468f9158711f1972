/*
 * Lets HValueTween drive a two-dimensional anchored position through the RectTransform found on
 * the same object in Awake.
 */
#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/scene/game_object.h"
#include "ui/tween/h_value_tween.h"

// Moves the anchored position of its rectangle.
class HTweenAnchorsPosition : public HValueTween<engine::Vector2> {
  ENGINE_OBJECT(HTweenAnchorsPosition, HValueTween<engine::Vector2>)

  HTweenAnchorsPosition() : HValueTween(engine::Vector2(0, 0), engine::Vector2(0, 0)) {}
  void Awake() override { FindTarget(); }

  engine::Ref<engine::RectTransform> tran;

 protected:
  // Looks the rectangle up afresh on each call; an object without one gives false.
  bool FindTarget() override {
    tran = gameObject()->GetComponent<engine::RectTransform>();
    return HasTarget();
  }
  bool HasTarget() const override { return tran.get() != nullptr; }
  // Read and Write use tran untested, so HasTarget must hold first.
  engine::Vector2 Read() const override { return tran->anchoredPosition(); }
  void Write(const engine::Vector2& v) override { tran->set_anchoredPosition(v); }
};
