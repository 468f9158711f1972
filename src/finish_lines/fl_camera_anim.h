#pragma once
#include "engine/anim/animation.h"
#include "engine/scene/behaviour.h"

// The camera shake of the stage finish lines, on the run camera's rig.
class FL_CameraAnim : public engine::Behaviour {
  ENGINE_OBJECT(FL_CameraAnim, engine::Behaviour)

 public:
  // The one that woke last; null once it is destroyed.
  static FL_CameraAnim* Instance();
  void Awake() override;

  // 0 plays "Camera_00", 1 plays "Camera_01"; any other type does nothing.
  void Do(int type);

  engine::Ref<engine::Animation> anim;
};
