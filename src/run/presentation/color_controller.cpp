/*
 * Holds a list of colour presets and runs one at a time. Awake builds a table from name to index;
 * PlayGroup looks a name up, restarts that preset's timer and raises the start event, and Update
 * advances the timer until it has passed the change time. The current and last presets are kept as
 * indices and checked against the list size on access. The instance and both events are stored per
 * world, outside the controller.
 */
#include "run/presentation/color_controller.h"

#include "engine/core/fields.h"

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "framework/bus/h_global_event_core.h"
#include "framework/core/world_local.h"

ENGINE_REGISTER(ColorController);

namespace {
struct ColorControllerStatics {
  engine::Ref<ColorController> instance;
  engine::Event<void(const ColorGroup&)> onStartColorChange;
  engine::Event<void()> onColorChangeClear;
};
ColorControllerStatics& Statics() { return framework::WorldLocal<ColorControllerStatics>(); }
}  // namespace

ColorController* ColorController::Instance() {
  auto* statics = framework::WorldLocalOrNull<ColorControllerStatics>();
  return statics ? statics->instance.get() : nullptr;
}

engine::Event<void(const ColorGroup&)>& ColorController::OnStartColorChange() {
  return Statics().onStartColorChange;
}

engine::Event<void()>& ColorController::OnColorChangeClear() {
  return Statics().onColorChangeClear;
}

void ColorController::Awake() {
  Statics().instance = this;
  std::map<std::string, size_t> names;
  bool unique = true;
  for (size_t i = 0; i < colorGroups.size(); ++i) {
    colorGroups[i].Build();
    // emplace refuses a name it already holds. The loop still goes on, so each preset gets built
    // and each repeat is logged, but a single repeat leaves allColor empty and PlayGroup does
    // nothing.
    if (!names.emplace(colorGroups[i].GroupName, i).second) {
      engine::Log::Error("ColorController: the preset name \"" + colorGroups[i].GroupName +
                             "\" is listed twice; no preset can be started",
                         this);
      unique = false;
    }
  }
  if (unique)
    allColor = std::move(names);
  else
    allColor.reset();
}

void ColorController::OnEnable() { HColorEventItem::RegisterAll(colorGroups, hColorEvents); }

void ColorController::OnDisable() { HColorEventItem::UnRegisterAll(hColorEvents); }

void ColorController::OnDestroy() {
  // A controller that was replaced by a later one must not clear the newer reference.
  if (Statics().instance.get() == this) Statics().instance = nullptr;
}

void ColorController::PlayGroup(const std::string& name) {
  if (!allColor) return;
  auto it = allColor->find(name);
  if (it == allColor->end() || it->second >= colorGroups.size()) {
    engine::Log::Error("无法获取指定颜色组:" + name, this);
    return;
  }
  // Playing the same preset twice makes last and current the same; after Clear, the next play
  // leaves last empty.
  last_ = current_;
  current_ = it->second;
  ColorGroup& group = colorGroups[it->second];
  // The timer is reset before the event, so listeners get the preset at its beginning.
  group.tempTimer = 0;
  group.finish = false;
  OnStartColorChange().Invoke(group);
}

void ColorController::Clear() {
  // The last preset is kept; only the current one is dropped, which also stops the timer in
  // Update.
  current_.reset();
  OnColorChangeClear().Invoke();
}

ColorGroup* ColorController::GroupAt(std::optional<size_t> index) {
  return index && *index < colorGroups.size() ? &colorGroups[*index] : nullptr;
}

ColorGroup* ColorController::currentGroup() { return GroupAt(current_); }
ColorGroup* ColorController::lastGroup() { return GroupAt(last_); }

// finish is set one update after the timer has passed changeTime: with changeTime 1 and frames of
// 0.4 s the timer reads 0.4, 0.8, 1.2, and the fourth update sets it.
void ColorController::Update() {
  ColorGroup* group = currentGroup();
  if (!group) return;
  // Scaled frame time, whatever the run is doing.
  if (group->tempTimer > group->changeTime)
    group->finish = true;
  else
    group->tempTimer += engine::Time::deltaTime();
}

void ColorController::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("colorGroups", colorGroups);
}

void ColorController::RegisterMethods(engine::MethodTable& t) {
  t.Add("PlayGroup", &ColorController::PlayGroup);
  t.Add("Clear", &ColorController::Clear);
}
