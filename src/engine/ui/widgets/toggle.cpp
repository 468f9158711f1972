/*
 * Runs the on/off state and its cooperation with an optional group. Clicks and setters go through
 * Set, which stores the value, lets the group correct it and then fades the graphic and raises the
 * callback. Membership follows enabling: the toggle registers on enable and leaves on disable.
 */
#include "engine/ui/widgets/toggle.h"

#include "engine/core/fields.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/widgets/toggle_group.h"

namespace engine {

ENGINE_REGISTER(Toggle);

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("isOn", isOn_);
  v("group", group_);
  v("graphic", graphic_);
  v("toggleTransition", toggleTransition_);
  v("onValueChanged", onValueChanged_);
}

void Toggle::RegisterMethods(MethodTable& t) { t.Add("set_isOn", &Toggle::set_isOn); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this, true);
    g->EnsureValidState();
  }
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::set_group(ToggleGroup* g) {
  // Leaves the old group first, so that it no longer counts this toggle.
  if (ToggleGroup* old = group_.get(); old && old != g) old->UnregisterToggle(this);
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this, true);
    g->EnsureValidState();
  }
}

void Toggle::set_graphic(Graphic* g) {
  graphic_ = g;
  PlayEffect(true);
}

void Toggle::Set(bool value, bool sendCallback) {
  bool old = isOn_;
  // Stored before the group is asked, so AnyTogglesOn does not count this toggle while it is being
  // switched off.
  isOn_ = value;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // The last one on stays on when the group needs one.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  // A switch-off that the group refused ends here, with no fade and no callback.
  if (isOn_ == old) return;
  PlayEffect(toggleTransition_ == ToggleTransition::None);
  if (sendCallback) onValueChanged_.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
  Graphic* g = graphic_.get();
  if (!g) return;
  g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

}  // namespace engine
