/*
 * Lets HValueTween drive the local position of its own object. Each start through InovkePlay also
 * records the two end points, and a replay ends by playing the tween forward.
 */
#pragma once
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "ui/tween/h_value_tween.h"

// Moves its object's local position.
class HTweenPosition : public HValueTween<engine::Vector3> {
  ENGINE_OBJECT(HTweenPosition, HValueTween<engine::Vector3>)

  HTweenPosition() : HValueTween(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0)) {}
  void Awake() override { FindTarget(); }
  void InovkePlay() override {
    // Copied before the base starts, so later edits of from and to leave the recorded end points
    // alone.
    tempForm = from;
    tempTo = to;
    HValueTween::InovkePlay();
  }
  // Goes straight to InovkePlay, so the delay, direction and curve steps of HTween::Play are
  // passed over.
  void PlayTween() { InovkePlay(); }
  void Replay() override {
    HValueTween::Replay();
    // The base replay may leave no tween, hence the test.
    if (tween) tween->PlayForward();
  }
  static void RegisterMethods(engine::MethodTable& t) { t.Add("PlayTween", &HTweenPosition::PlayTween); }

  engine::Ref<engine::Transform> tran;
  // Start and end of the current tween.
  engine::Vector3 tempForm{0, 0, 0};
  engine::Vector3 tempTo{0, 0, 0};

 protected:
  bool FindTarget() override {
    tran = transform();
    return HasTarget();
  }
  bool HasTarget() const override { return tran.get() != nullptr; }
  engine::Vector3 Read() const override { return tran->localPosition(); }
  void Write(const engine::Vector3& v) override { tran->set_localPosition(v); }
  bool WritesFromOnReplay() const override { return false; }
};
