#pragma once
#include "engine/core/enum_names.h"
#include "engine/math/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
ENGINE_ENUM_NAMES(TouchPhase, {"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3},
                  {"Canceled", 4});

// One finger on the screen as of this frame. Positions are in pixels, origin bottom left.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;     // taps in quick succession at the same place, this one included
  float deltaTime = 0;  // unscaled seconds since the touch last changed
};

}  // namespace engine
