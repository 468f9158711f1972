/*
 * Animates the size delta of a RectTransform, which Awake caches and Replay looks up again before
 * the base class builds a new tween.
 */
#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/scene/game_object.h"
#include "ui/tween/h_value_tween.h"

// Changes the size delta of its rectangle.
class HTweenWidthAndHeight : public HValueTween<engine::Vector2> {
  ENGINE_OBJECT(HTweenWidthAndHeight, HValueTween<engine::Vector2>)

  HTweenWidthAndHeight() : HValueTween(engine::Vector2(0, 0), engine::Vector2(0, 0)) {}
  void Awake() override { FindTarget(); }

  engine::Ref<engine::RectTransform> tran;

 protected:
  bool FindTarget() override {
    tran = gameObject()->GetComponent<engine::RectTransform>();
    return HasTarget();
  }
  bool HasTarget() const override { return tran.get() != nullptr; }
  // Dereferences the target unchecked; SetForm and SetTo call it only after HasTarget.
  engine::Vector2 Read() const override { return tran->sizeDelta(); }
  void Write(const engine::Vector2& v) override { tran->set_sizeDelta(v); }
  // Replay leaves the present size alone, so a forward fromTheCurrent tween can start from it.
  bool WritesFromOnReplay() const override { return false; }
};
