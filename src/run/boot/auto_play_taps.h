#pragma once
#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"

// The game playing itself (the `game` option --auto-play): the run is steered by the
// auto-player, and the taps a player would make go through the input layer: the road once the
// lobby listens, Next on the result screen. Back in the lobby after a result, the app quits.
class AutoPlayTaps : public engine::Behaviour {
  ENGINE_OBJECT(AutoPlayTaps, engine::Behaviour)

 public:
  static constexpr const char* kObjectName = "[AutoPlay]";
  // Seconds a screen stands before its tap: past the lobby's own wait before it listens.
  static constexpr float kTapDelay = 1.5f;

  // Switches the auto-player on for the run and starts tapping; once per app.
  static void Install();

  void Update() override;

  // A point on the road: the lower middle of the screen, clear of the lobby's labels.
  static engine::Vector2 RoadPoint();

 private:
  // Taps once per showing of the screen, after it stood kTapDelay seconds.
  struct ScreenTap {
    float shownFor = 0;
    bool tapped = false;
    bool Due(bool shown, float dt);
  };
  ScreenTap lobby_;
  ScreenTap result_;
  bool nextTapped_ = false;
};
