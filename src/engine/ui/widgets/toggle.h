#pragma once
#include "engine/core/event_list.h"
#include "engine/ui/widgets/selectable.h"

namespace engine {

class ToggleGroup;

enum class ToggleTransition { None, Fade };
ENGINE_ENUM_NAMES(ToggleTransition, {"None", 0}, {"Fade", 1});

// An on/off switch; a click flips it. onValueChanged is raised only when the value changes.
// In a group that does not allow all off, the last one on cannot be switched off.
class Toggle : public Selectable, public IPointerClickHandler {
  ENGINE_OBJECT(Toggle, Selectable)

  void Fields(FieldVisitor& v) override;
  static void RegisterMethods(MethodTable& t);
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { PlayEffect(true); }

  bool isOn() const { return isOn_; }
  void set_isOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  ToggleGroup* group() const { return group_.get(); }
  void set_group(ToggleGroup* g);
  Graphic* graphic() const { return graphic_.get(); }
  void set_graphic(Graphic* g);
  ToggleTransition toggleTransition() const { return toggleTransition_; }
  void set_toggleTransition(ToggleTransition t) { toggleTransition_ = t; }
  EventList<bool>& onValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool sendCallback);
  void PlayEffect(bool instant);

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
  EventList<bool> onValueChanged_;
};

}  // namespace engine
