#pragma once
#include "engine/time/wall_clock.h"
#include "framework/core/mono_singleton.h"

// A second, self-contained ThinkingData front: its own SDK start, first-start flag, play
// counter and session events. The game runs on AnalyticDataHelper; nothing creates this one.
class ShushuSdkMgr : public ZelkGameLibs::MonoSingleton<ShushuSdkMgr> {
  ENGINE_OBJECT(ShushuSdkMgr, ZelkGameLibs::MonoSingleton<ShushuSdkMgr>)

 public:
  static constexpr const char* kFirstStartPref = "is_first_start";
  static constexpr const char* kGamePlayPref = "total_game_play";

  // Starts ThinkingData from the SDK settings, its tracking by the saved analytics switch, and
  // takes the first-start flag (saved 1 until the first start, then 0).
  void Init() override;
  // Counts the start as a play and sends the open event.
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  bool isFirstStart = false;

 private:
  void CloseStretch();

  engine::DateTime stretchStart;
  bool started = false;
  int pauses = 0;
};
