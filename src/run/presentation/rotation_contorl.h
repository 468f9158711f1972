#pragma once
#include "engine/scene/behaviour.h"

// The sway angle that every GlobalRotation of the scene follows: while playing it eases
// toward ±`rotationNum`, changing side every `duration` seconds.
class RotationContorl : public engine::Behaviour {
  ENGINE_OBJECT(RotationContorl, engine::Behaviour)

  // The control that woke last (null once it is destroyed).
  static RotationContorl* Instance();

  void StartRotation();
  void EndRotation() { Playing = false; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  static void RegisterMethods(engine::MethodTable& t);

  float rotationNum = 0.0f;
  float duration = 0.0f;

  float roataion = 0.0f;
  bool Playing = false;
  float targetRotation = 0.0f;
  float tempTimer = 0.0f;
};
