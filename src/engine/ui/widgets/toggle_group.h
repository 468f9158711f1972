#pragma once
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/component_list.h"

namespace engine {

class Toggle;

// Radio behaviour over its toggles: switching one on switches the others off. Unless all may
// be off, exactly one active toggle stays on.
class ToggleGroup : public Behaviour {
  ENGINE_OBJECT(ToggleGroup, Behaviour)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override { EnsureValidState(); }
  void Start() override { EnsureValidState(); }

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void set_allowSwitchOff(bool v);

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Switches the others off (raising their callbacks when sendCallback).
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  // Turns one on when none is and that is not allowed; keeps only the first when many are.
  void EnsureValidState();
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  std::vector<Toggle*> toggles() const { return toggles_.Live(); }

 private:
  bool allowSwitchOff_ = false;
  ComponentList<Toggle> toggles_;
};

}  // namespace engine
