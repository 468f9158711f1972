/*
 * Holds the state and the overridable hooks that the widgets build on. Raw input flags are private
 * and reach derived classes through getters, while the look settings are protected. A derived
 * widget that overrides an event handler or a lifecycle method has to call the version here as
 * well, or the flags and the shown state stop following the input.
 */
#pragma once
#include <string>

#include "engine/core/enum_names.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_interfaces.h"
#include "engine/ui/widgets/animation_triggers.h"
#include "engine/ui/widgets/color_block.h"
#include "engine/ui/widgets/navigation.h"
#include "engine/ui/widgets/sprite_state.h"

namespace engine {

class Graphic;
class Image;

enum class Transition { None, ColorTint, SpriteSwap, Animation };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
// The number beside each name matches the enumerator's position, so inserting or reordering values
// means changing both lists together.
ENGINE_ENUM_NAMES(Transition, {"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}, {"Animation", 3});
ENGINE_ENUM_NAMES(SelectionState, {"Normal", 0}, {"Highlighted", 1}, {"Pressed", 2},
                  {"Selected", 3}, {"Disabled", 4});

// Base of the interactive widgets: tracks hover, press and selection and shows the state on
// its target graphic (tint, sprite swap or animation trigger). Not interactable when its own
// flag is off or a canvas group above says so.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  ENGINE_OBJECT(Selectable, Behaviour)

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCanvasGroupChanged() override;
  // A new parent can bring different canvas groups above the widget, so the group permission is
  // worked out again.
  void OnTransformParentChanged() override { OnCanvasGroupChanged(); }

  bool interactable() const { return interactable_; }
  void set_interactable(bool v);
  Transition transition() const { return transition_; }
  void set_transition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& c);
  const SpriteState& spriteState() const { return spriteState_; }
  void set_spriteState(const SpriteState& s);
  const AnimationTriggers& animationTriggers() const { return animationTriggers_; }
  // Unlike the colour and sprite setters this starts no transition; the new names are used from
  // the next one on.
  void set_animationTriggers(const AnimationTriggers& t) { animationTriggers_ = t; }
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void set_targetGraphic(Graphic* g);
  // Null when the target graphic is missing or is not an Image, in which case a sprite swap does
  // nothing.
  Image* image() const;
  const Navigation& navigation() const { return navigation_; }
  void set_navigation(const Navigation& n) { navigation_ = n; }

  // Overriding this also changes the shown state, because currentSelectionState calls it before
  // looking at any input flag.
  virtual bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  // Reports the raw flag, so it can be true while currentSelectionState gives Disabled or Pressed.
  bool hasSelection() const { return hasSelection_; }
  // The trigger name set by the last Animation transition (for the animator to read).
  const std::string& lastAnimationTrigger() const { return lastTrigger_; }

  virtual void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

 protected:
  // Shows `state`; instant skips fades. Widgets override to add their own look.
  virtual void DoStateTransition(SelectionState state, bool instant);
  // Does nothing while the component is inactive; OnEnable catches up by showing the current
  // state.
  void EvaluateAndTransitionToSelectionState();
  // Forgets hover, press and selection and resets the look without a fade.
  void InstantClearState();

  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  AnimationTriggers animationTriggers_;
  Ref<Graphic> targetGraphic_;
  Navigation navigation_;

 private:
  // Cached answer of the canvas groups above, kept apart from interactable_ so that either can
  // change without losing the other.
  bool groupsAllowInteraction_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  std::string lastTrigger_;
};

}  // namespace engine
