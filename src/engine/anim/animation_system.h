#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/world_system.h"

namespace engine {

class Animator;
class Animation;

// Advances every enabled Animator and Animation once a frame after the routines, before the
// tweens (which run at order 0 and may override what the animation set).
class AnimationSystem : public WorldSystem {
 public:
  static AnimationSystem& Current();
  int Order() const override { return -100; }
  void AfterRoutines() override;

  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(Animation* a);
  void Remove(Animation* a);

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> animations_;
  std::vector<Ref<Animator>> animatorWalk_;  // this frame's snapshots
  std::vector<Ref<Animation>> animationWalk_;
};

}  // namespace engine
