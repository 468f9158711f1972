/*
 * Animates an object's local Euler angles through its transform, which Awake caches and Replay
 * looks up again before the base class builds a new tween.
 */
#pragma once
#include "engine/scene/transform.h"
#include "engine/scene/game_object.h"
#include "ui/tween/h_value_tween.h"

// Turns its object through local Euler angles.
class HTweenRotation : public HValueTween<engine::Vector3> {
  ENGINE_OBJECT(HTweenRotation, HValueTween<engine::Vector3>)

  HTweenRotation() : HValueTween(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0)) {}
  void Awake() override { FindTarget(); }

  engine::Ref<engine::Transform> tran;

 protected:
  bool FindTarget() override {
    tran = transform();
    return HasTarget();
  }
  bool HasTarget() const override { return tran.get() != nullptr; }
  engine::Vector3 Read() const override { return tran->localEulerAngles(); }
  void Write(const engine::Vector3& v) override { tran->set_localEulerAngles(v); }
  // Writing `from` first would make a forward fromTheCurrent replay read back `from` instead of
  // the live angles.
  bool WritesFromOnReplay() const override { return false; }
};
