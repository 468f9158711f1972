/*
 * Keeps the lists of enabled animators and animations and steps them once a frame, animators
 * first. Components join and leave through Add and Remove, while AfterRoutines walks copies of the
 * lists, so those calls can change the originals during the walk.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/scene/world.h"

namespace engine {

AnimationSystem& AnimationSystem::Current() { return World::Current().System<AnimationSystem>(); }

namespace {
// Clearing dead references and an existing entry first keeps each item listed once, at the end.
template <class T>
void AddTo(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
  list.emplace_back(item);
}
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}
}  // namespace

void AnimationSystem::Add(Animator* a) { AddTo(animators_, a); }
void AnimationSystem::Remove(Animator* a) { RemoveFrom(animators_, a); }
void AnimationSystem::Add(Animation* a) { AddTo(animations_, a); }
void AnimationSystem::Remove(Animation* a) { RemoveFrom(animations_, a); }

void AnimationSystem::AfterRoutines() {
  TimeState& t = World::Current().time();
  auto scaled = static_cast<float>(t.deltaTime), unscaled = static_cast<float>(t.unscaledDeltaTime);
  // Snapshots (in kept room): event handlers may enable, disable or destroy animators.
  animatorWalk_.assign(animators_.begin(), animators_.end());
  for (auto& ref : animatorWalk_) {
    Animator* a = ref.get();
    // Checked at its turn, since an earlier handler may have destroyed or disabled this one.
    if (!a || !a->isActiveAndEnabled()) continue;
    float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled;
    World::SafeCall(a, "Animator", [a, dt] { a->Update(dt); });
  }
  animationWalk_.assign(animations_.begin(), animations_.end());
  for (auto& ref : animationWalk_) {
    Animation* a = ref.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    World::SafeCall(a, "Animation", [a, scaled] { a->Step(scaled); });
  }
  // Drops the references but keeps the capacity for the next frame.
  animatorWalk_.clear();
  animationWalk_.clear();
}

}  // namespace engine
