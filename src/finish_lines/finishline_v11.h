#pragma once
#include "engine/routine/routine.h"
#include "finish_lines/finishline_base.h"
#include "run/presentation/smooth_follower.h"

// The plain run-out: after an unbroken finish the follower runs on at the base speed of the
// song's end for 3 s while the camera's look point closes in, then the score board's flow.
class Finishline_V11 : public FinishlineBase {
  ENGINE_OBJECT(Finishline_V11, FinishlineBase)

 public:
  static constexpr float kRunOutTime = 3;
  static constexpr const char* kFollowerPath = "Main/PlayerFollower";

  void OnGameInit() override;
  void OnGameStart_Pre() override;
  void OnGameFinish(bool breakGame) override;
  void GameFinishBreak(bool breakGame) override;
  void LateUpdate() override;

  bool breakGame = false;  // its own copy of the handed-over flag
  engine::Ref<SmoothFollower> Player;
  bool started = false;  // the run-out is moving
  float time = 0;        // seconds since the run-out began

 private:
  engine::Routine RunOut();
};
