/*
 * Enforces the radio rule over the registered toggles. Each change is made through the toggle's
 * own setter, which calls back into this group, so the order of changes matters: the new toggle is
 * on before the others go off.
 */
#include "engine/ui/widgets/toggle_group.h"

#include "engine/core/fields.h"
#include "engine/ui/widgets/toggle.h"

namespace engine {

ENGINE_REGISTER(ToggleGroup);

void ToggleGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("allowSwitchOff", allowSwitchOff_);
}

void ToggleGroup::set_allowSwitchOff(bool v) {
  allowSwitchOff_ = v;
  EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle* t) { toggles_.Add(t); }
void ToggleGroup::UnregisterToggle(Toggle* t) { toggles_.Remove(t); }

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  // The toggle passed in must already be on, or the last of the others would be refused its
  // switch-off.
  for (Toggle* t : toggles_.Live())
    if (t != on && t->isOn()) {
      if (sendCallback) t->set_isOn(false);
      else t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::EnsureValidState() {
  if (!isActiveAndEnabled()) return;
  std::vector<Toggle*> all = toggles_.Live();
  if (!allowSwitchOff_ && !AnyTogglesOn() && !all.empty()) {
    for (Toggle* t : all)
      if (t->isActiveAndEnabled()) {
        t->set_isOn(true);
        NotifyToggleOn(t);
        break;
      }
  }
  std::vector<Toggle*> on = ActiveToggles();
  if (on.size() > 1) {
    // The first in list order wins; with A and C on, A stays and C goes off.
    Toggle* keep = GetFirstActiveToggle();
    for (Toggle* t : on)
      if (t != keep) t->set_isOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : toggles_.Live())
    if (t->isOn()) return true;
  return false;
}

// Active means switched on here; the enabled state is not tested.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_.Live())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff_;
  // Lifted for the loop, since Toggle::Set would otherwise turn the last one back on.
  allowSwitchOff_ = true;
  for (Toggle* t : toggles_.Live()) {
    if (sendCallback) t->set_isOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = old;
}

}  // namespace engine
