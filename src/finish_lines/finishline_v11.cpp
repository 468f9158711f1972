/*
 * After an unbroken finish, carries the follower forward for a fixed time and then reports the
 * result to the score board. OnGameInit has to find the follower first; GameFinishBreak then
 * starts the RunOut coroutine, which moves it frame by frame, while LateUpdate reads the shared
 * started and time to aim the camera at it. A broken finish only stores the flag here.
 */
#include "finish_lines/finishline_v11.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "progression/scoring/scoreboard.h"
#include "run/core/game_core.h"
#include "run/curve/road_cw_controller.h"
#include "run/presentation/camera_pos_manager.h"

ENGINE_REGISTER(Finishline_V11);

void Finishline_V11::OnGameInit() {
  engine::GameObject* follower = engine::GameObject::Find(kFollowerPath);
  Player = follower ? follower->GetComponent<SmoothFollower>() : nullptr;
  if (Player) {
    // RunOut leaves the follower inactive, so a follower kept for another run would stay off
    // without this.
    Player->active = true;
    Player->transform()->set_localEulerAngles(engine::Vector3(0, 0, 0));
  }
  FinishlineBase::OnGameInit();
}

void Finishline_V11::OnGameStart_Pre() { FinishlineBase::OnGameStart_Pre(); }

void Finishline_V11::OnGameFinish(bool breakGame) { FinishlineBase::OnGameFinish(breakGame); }

void Finishline_V11::GameFinishBreak(bool breakGame) {
  this->breakGame = breakGame;
  if (!breakGame) StartCoroutine(RunOut());
}

engine::Routine Finishline_V11::RunOut() {
  engine::Ref<Finishline_V11> self(this);
  time = 0;
  if (Player) Player->active = false;
  engine::Vector3 p = Player ? Player->transform()->position() : engine::Vector3();
  started = true;
  while (time <= kRunOutTime) {
    const float dt = engine::Time::deltaTime();
    time += dt;
    GameCore* core = GameCore::Instance();
    p.z += GameCore::GetBaseSpeed(core ? core->AudioClipTime : 0) * dt;
    if (Player) {
      RoadCWController* curve = RoadCWController::Instance();
      // p itself stays untransformed and only the result is written out; reading the position back
      // each frame would apply the curve again and again.
      Player->transform()->set_position(curve ? curve->TransformPosition(p) : p);
    }
    co_await engine::NextFrame{};
    // The object may have been destroyed while the coroutine was suspended, so no member may be
    // touched before this test.
    if (!self) co_return;
  }
  started = false;
  GameCore* core = GameCore::Instance();
  Scoreboard::OnFinish(core ? core->currentAuidoItem() : nullptr, breakGame);
}

void Finishline_V11::LateUpdate() {
  if (!started || !Player) return;
  CameraPosManager* camera = CameraPosManager::Instance();
  if (!camera) return;
  const engine::Vector3 at = Player->transform()->position();
  // The ratio grows with the run-out: 1.5 s of 3 gives 0.5.
  camera->UpdateLookAt(engine::Vector3(0, at.y + 0.9f, at.z + 1), time / kRunOutTime);
}
