#include "finish_lines/finishline_base.h"

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "framework/core/h_action.h"
#include "run/core/game_core.h"

ENGINE_REGISTER(FinishlineBase);

namespace {
// The run-phase handlers of one finish line; bound to the object, so a destroyed finish line
// is dropped from the events.
H_Action<> InitHandler(FinishlineBase* f) { return H_Action<>(f, &FinishlineBase::OnGameInit); }
H_Action<> StartPreHandler(FinishlineBase* f) {
  return H_Action<>(f, &FinishlineBase::OnGameStart_Pre);
}
H_Action<bool> FinishHandler(FinishlineBase* f) {
  return H_Action<bool>(f, &FinishlineBase::OnGameFinish);
}
H_Action<bool> HandOver(FinishlineBase* f) {
  return H_Action<bool>(f, &FinishlineBase::GameFinishBreak);
}
}  // namespace

void FinishlineBase::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("finishlineAddTime", finishlineAddTime);
  v("onInit", onInit);
  v("onGameFinish", onGameFinish);
}

void FinishlineBase::Awake() {
  line = gameObject()->GetComponentInChildren<Finishline_Line>(true);
  GameCore::OnGameInit() += InitHandler(this);
  GameCore::OnGameStart_Pre() += StartPreHandler(this);
  GameCore::OnGameFinish() += FinishHandler(this);
  // The run core has one hand-over: the newest finish line replaces any previous one.
  GameCore::GameFinishBreak().Clear();
  GameCore::GameFinishBreak() += HandOver(this);
  hooked_ = true;
}

void FinishlineBase::OnDestroy() {
  if (hooked_) Clear();
}

void FinishlineBase::Clear() {
  GameCore::OnGameInit() -= InitHandler(this);
  GameCore::OnGameStart_Pre() -= StartPreHandler(this);
  GameCore::OnGameFinish() -= FinishHandler(this);
  // Only its own: a newer finish line's hand-over stays.
  GameCore::GameFinishBreak() -= HandOver(this);
  hooked_ = false;
}

void FinishlineBase::OnGameInit() {
  const engine::Vector3 at = transform()->position();
  transform()->set_position(engine::Vector3(at.x, 10000, 10000));
  onInit.Invoke();
  if (line) line->Init();
}

void FinishlineBase::OnGameStart_Pre() {
  GameCore* core = GameCore::Instance();
  if (!core) return;
  const float end = core->AudioClipTime;
  const engine::Vector3 at = transform()->position();
  transform()->set_position(
      engine::Vector3(at.x, GameCore::TimeToYPos(end), GameCore::TimeToZpos(end)));
}

void FinishlineBase::OnGameFinish(bool breakGame) {
  if (breakGame) return;
  onGameFinish.Invoke();
  if (line) line->Do();
}

void FinishlineBase::GameFinishBreak(bool breakGame) { this->breakGame = breakGame; }
