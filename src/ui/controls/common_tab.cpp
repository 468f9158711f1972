/*
 * Awake gives each toggle a listener that knows its position and puts it in the group found among
 * the children. SetIndex only turns a toggle on; the index event comes back through that listener,
 * as it does for a player's click.
 */
#include "ui/controls/common_tab.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

ENGINE_REGISTER(CommonTab);

void CommonTab::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("toggles", toggles);
  v("onValueChange", onValueChange);
}

void CommonTab::Awake() {
  toggleGroup = gameObject()->GetComponentInChildren<engine::ToggleGroup>(true);
  if (!toggleGroup.get()) engine::Log::Error("未找到ToggleGourp!", this);
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    engine::Toggle* toggle = toggles[i].get();
    // An empty slot is skipped but keeps its number: in a list of A, empty, B, the toggle B
    // reports 2.
    if (!toggle) continue;
    const int index = static_cast<int>(i);
    toggle->onValueChanged().AddListener(
        engine::Delegate<void(bool)>(this, [this, index](bool value) { OnToggleValueChange(value, index); }));
    if (toggleGroup.get()) toggle->set_group(toggleGroup.get());
  }
}

void CommonTab::OnDestroy() {
  for (const auto& ref : toggles)
    if (engine::Toggle* toggle = ref.get()) toggle->onValueChanged().RemoveAllListeners();
}

void CommonTab::SetIndex(int index) {
  if (index < 0 || index >= static_cast<int>(toggles.size()) || !toggles[static_cast<std::size_t>(index)].get()) {
    engine::Log::Error("CommonTab::SetIndex: no toggle at index " + std::to_string(index), this);
    return;
  }
  toggles[static_cast<std::size_t>(index)]->set_isOn(true);
}

void CommonTab::OnToggleValueChange(bool value, int index) {
  // Turning off is ignored, so a move from tab 0 to tab 2 raises 2 alone.
  if (value) onValueChange.Invoke(index);
}
