#pragma once
#include "engine/scene/behaviour.h"
#include "engine/ui/raycast_filter.h"

namespace engine {

// Alpha, interactivity and ray blocking for a subtree. Effective values multiply (alpha) or
// combine (flags) through enabled groups up the hierarchy, stopping after a group that ignores
// its parents. Changes reach every component below through OnCanvasGroupChanged.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
  ENGINE_OBJECT(CanvasGroup, Behaviour)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override { NotifyChanged(); }
  void OnDisable() override { NotifyChanged(); }
  void OnTransformParentChanged() override { NotifyChanged(); }

  float alpha() const { return alpha_; }
  void set_alpha(float a);
  bool interactable() const { return interactable_; }
  void set_interactable(bool v);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void set_blocksRaycasts(bool v);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void set_ignoreParentGroups(bool v);

  bool IsRaycastLocationValid(Vector2, const ICanvasCamera*) const override {
    return blocksRaycasts_;
  }

 private:
  void NotifyChanged();
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// The combined state of the enabled groups at and above `t`.
CanvasGroupState EffectiveCanvasGroupState(const Transform* t);

}  // namespace engine
