/*
 * Animates the local scale of a RectTransform, which Awake caches and Replay looks up again before
 * the base class builds a new tween.
 */
#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/scene/game_object.h"
#include "ui/tween/h_value_tween.h"

// Scales its rectangle.
class HTweenScale : public HValueTween<engine::Vector3> {
  ENGINE_OBJECT(HTweenScale, HValueTween<engine::Vector3>)

  HTweenScale() : HValueTween(engine::Vector3(1, 1, 1), engine::Vector3(1, 1, 1)) {}
  void Awake() override { FindTarget(); }

  engine::Ref<engine::RectTransform> tran;

 protected:
  bool FindTarget() override {
    tran = gameObject()->GetComponent<engine::RectTransform>();
    // An object without a RectTransform yields false here; Replay then stops, and Build logs an
    // error and returns null.
    return HasTarget();
  }
  bool HasTarget() const override { return tran.get() != nullptr; }
  engine::Vector3 Read() const override { return tran->localScale(); }
  void Write(const engine::Vector3& v) override { tran->set_localScale(v); }
  bool WritesFromOnReplay() const override { return false; }
};
