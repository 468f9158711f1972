/*
 * Eases the curved world's up-down and left-right bends to the targets of a named preset. Awake
 * indexes the presets by name and OnEnable registers their events. PlayGroup picks a preset and
 * stores the present bends in it as the starting values; Update then blends from those values to
 * the targets. The timer and starting values live in the preset itself, so playing it again
 * restarts it.
 */
#include "run/curve/curve_world_controller.h"

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/component_lookup.h"
#include "engine/time/time.h"
#include "framework/bus/h_global_event_core.h"
#include "framework/core/world_local.h"
#include "run/core/game_core.h"

ENGINE_REGISTER(CurveWorldController);

namespace {
struct CurveWorldStatics {
  engine::Ref<CurveWorldController> instance;
  engine::Event<void(const CurveWorldGroup&)> onStartCurveWorldChange;
};
CurveWorldStatics& Statics() { return framework::WorldLocal<CurveWorldStatics>(); }

// From `from` toward `to`; exactly `to` once t reaches 1.
float Ease(float from, float to, float t) { return t >= 1 ? to : from + t * (to - from); }

bool RunPlays() {
  const GameCore* core = GameCore::Instance();
  return core && core->playState() == PlayState::ePlaying;
}
}  // namespace

CurveWorldController* CurveWorldController::Instance() {
  auto* statics = framework::WorldLocalOrNull<CurveWorldStatics>();
  return statics ? statics->instance.get() : nullptr;
}

engine::Event<void(const CurveWorldGroup&)>& CurveWorldController::OnStartCurveWorldChange() {
  return Statics().onStartCurveWorldChange;
}

void CurveWorldController::Awake() {
  Statics().instance = this;
  curvedWorld = GetComponent<engine::CurvedWorld>();
  if (!curvedWorld)
    engine::Log::Error("CurveWorldController: no curved world on its object; presets bend nothing",
                       this);
  // Built aside and moved into allCurveWorld only when every name is unique; after a repeat the
  // optional stays empty and PlayGroup refuses all names.
  std::map<std::string, size_t> names;
  for (size_t i = 0; i < curveWorldGroups.size(); ++i) {
    if (!names.emplace(curveWorldGroups[i].GroupName, i).second) {
      engine::Log::Error("CurveWorldController: the preset name \"" +
                             curveWorldGroups[i].GroupName +
                             "\" is listed twice; no preset can be started",
                         this);
      allCurveWorld.reset();
      return;
    }
  }
  allCurveWorld = std::move(names);
}

void CurveWorldController::OnEnable() {
  HCurveWorldEventItem::RegisterAll(curveWorldGroups, hCurveWorldEvents);
}

void CurveWorldController::OnDisable() { HCurveWorldEventItem::UnRegisterAll(hCurveWorldEvents); }

void CurveWorldController::OnDestroy() {
  // A controller that woke later may have taken the slot, so only its own entry is cleared.
  if (Statics().instance.get() == this) Statics().instance = nullptr;
}

CurveWorldGroup* CurveWorldController::currentGroup() {
  // The list is public and may have shrunk since the index was stored, hence the range test.
  return current_ && *current_ < curveWorldGroups.size() ? &curveWorldGroups[*current_] : nullptr;
}

void CurveWorldController::PlayGroup(const std::string& name) {
  if (!allCurveWorld || !allCurveWorld->contains(name)) {
    engine::Log::Error("无法获取指定组:" + name, this);
    return;
  }
  current_ = allCurveWorld->at(name);
  CurveWorldGroup& group = curveWorldGroups[*current_];
  group.tempTimer = 0;
  // Up-down lives in x and left-right in y. Only an axis the preset opens is captured, as Update
  // leaves a closed axis alone.
  if (const engine::CurvedWorld* kit = curvedWorld.get()) {
    if (group.openUpDown) {
      group.CurrentUpDown = kit->bendSize.x;
      group.CurrentUpDownOffset = kit->bendOffset.x;
    }
    if (group.openLeftRight) {
      group.CurrentLeftRight = kit->bendSize.y;
      group.CurrentLeftRightOffset = kit->bendOffset.y;
    }
  }
  group.finish = false;
  // Raised last, so handlers see the preset with its timer reset and its starting values set.
  OnStartCurveWorldChange().Invoke(group);
}

void CurveWorldController::Clear() {
  if (engine::CurvedWorld* kit = curvedWorld.get()) {
    kit->SetBendUpDownSize(0);
    kit->SetBendUpDownOffset(0);
    kit->SetBendLeftRightSize(0);
    kit->SetBendLeftRightOffset(0);
  }
  // With no current preset, Update cannot ease the bends away from 0 again.
  current_.reset();
}

void CurveWorldController::Update() {
  CurveWorldGroup* group = currentGroup();
  if (!open || !group || !RunPlays()) return;
  // Tested before the timer advances, so the frame that oversteps still writes the exact targets.
  // With changeTime 2 and the timer at 1.95, a 0.1 s frame reaches 2.05 and t = 1; the next
  // playing frame sets finish.
  if (group->changeTime < group->tempTimer) {
    group->finish = true;
    return;
  }
  group->tempTimer += engine::Time::deltaTime();
  // A preset with no change time lands on its targets at once.
  const float t =
      group->changeTime > 0 ? engine::Mathf::Clamp01(group->tempTimer / group->changeTime) : 1.0f;
  engine::CurvedWorld* kit = curvedWorld.get();
  if (!kit) return;
  if (group->openUpDown) {
    // Blends from the stored start rather than the present bend, which keeps the change linear:
    // from 10 to 30, t = 0.25 gives 15.
    kit->SetBendUpDownSize(Ease(group->CurrentUpDown, group->TargetUpDown, t));
    kit->SetBendUpDownOffset(Ease(group->CurrentUpDownOffset, group->TargetUpDownOffset, t));
  }
  if (group->openLeftRight) {
    kit->SetBendLeftRightSize(Ease(group->CurrentLeftRight, group->TargetLeftRight, t));
    kit->SetBendLeftRightOffset(
        Ease(group->CurrentLeftRightOffset, group->TargetLeftRightOffset, t));
  }
}

void CurveWorldController::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("open", open);
  v("curveWorldGroups", curveWorldGroups);
}

void CurveWorldController::RegisterMethods(engine::MethodTable& t) {
  t.Add("PlayGroup", &CurveWorldController::PlayGroup);
  t.Add("Clear", &CurveWorldController::Clear);
}
