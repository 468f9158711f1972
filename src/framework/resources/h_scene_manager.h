#pragma once
#include <memory>
#include <string>

#include "engine/routine/async_operation.h"
#include "engine/routine/routine.h"
#include "framework/core/h_action.h"

// Changes the scene in the background while exposing a smoothed progress for loading bars:
// `processValue` follows the load's progress by at most one step a frame, then climbs to 1,
// and only then is the new scene allowed to activate (at the next frame).
class HSceneManager {
 public:
  static constexpr float kStep = 0.03f;

  // 0 at the start of a change, at least 1 (by up to one step more) at its end; kept after.
  static float& processValue();
  static std::string& targetScene();  // not used

  // Starts StartLoadingScene on the routine host.
  static void ChangeScene(const std::string& sceneName, H_Action<> callBack = nullptr);
  static engine::Routine StartLoadingScene(std::string sceneName, H_Action<> callBack);
  // The progress steps over any load that holds at 0.9 until `allowSceneActivation`: each end
  // of frame one step, then activation is allowed and `callBack` runs in that same step,
  // before the engine switches scenes.
  static engine::Routine FollowLoad(std::shared_ptr<engine::AsyncOperation> operation, H_Action<> callBack);
};
