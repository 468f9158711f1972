#pragma once
#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/toggle_group.h"

// A tab strip over a toggle group: raises the index of the toggle turned on.
class CommonTab : public engine::Behaviour {
  ENGINE_OBJECT(CommonTab, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  // `index` must lie within `toggles`; outside it is logged and ignored.
  void SetIndex(int index);
  void OnToggleValueChange(bool value, int index);
  static void RegisterMethods(engine::MethodTable& t) { t.Add("SetIndex", &CommonTab::SetIndex); }

  std::vector<engine::Ref<engine::Toggle>> toggles;
  engine::Ref<engine::ToggleGroup> toggleGroup;
  engine::EventList<int> onValueChange;
};
