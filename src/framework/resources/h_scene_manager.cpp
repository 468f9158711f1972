/*
 * Runs a background scene load behind a smoothed progress value. A change starts a routine that
 * opens the load and hands it to the follower, which holds activation back, raises the value in
 * steps and then lets the scene in. The value is kept per world, so a loading bar can read it
 * without knowing the routine.
 */
#include "framework/resources/h_scene_manager.h"

#include "engine/routine/waits.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/world_local.h"
#include "framework/tasks/game_tools.h"

namespace {
struct SceneChangeState {
  float processValue = 0;
  std::string targetScene;
};
SceneChangeState& State() { return framework::WorldLocal<SceneChangeState>(); }
// The engine's progress stops here while activation is held back.
constexpr float kHeldProgress = 0.9f;
}  // namespace

float& HSceneManager::processValue() { return State().processValue; }
std::string& HSceneManager::targetScene() { return State().targetScene; }

void HSceneManager::ChangeScene(const std::string& sceneName, H_Action<> callBack) {
  GameTools::StartToolCoroutine(StartLoadingScene(sceneName, std::move(callBack)));
}

engine::Routine HSceneManager::StartLoadingScene(std::string sceneName, H_Action<> callBack) {
  processValue() = 0;
  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(sceneName);
  engine::Routine follow = FollowLoad(std::move(operation), std::move(callBack));
  co_await std::move(follow);
}

engine::Routine HSceneManager::FollowLoad(std::shared_ptr<engine::AsyncOperation> operation, H_Action<> callBack) {
  // Reset here as well, because this routine can be run directly on a load started elsewhere.
  processValue() = 0;
  if (!operation) {
    DbgManager::LogError("HSceneManager: no scene load to follow");
    co_return;
  }
  // Must be set before the first wait, or the scene could activate while the value is still
  // climbing.
  operation->allowSceneActivation = false;
  while (operation->progress() < kHeldProgress) {
    if (processValue() < operation->progress()) processValue() += kStep;
    co_await engine::WaitForEndOfFrame{};
  }
  // If the load is already held at the start, the climb from 0 takes about 34 frames, as 33 steps
  // reach only 0.99.
  while (processValue() < 1.0f) {
    processValue() += kStep;
    co_await engine::WaitForEndOfFrame{};
  }
  operation->allowSceneActivation = true;
  if (callBack) callBack();
}
