#include "engine/backend/frame_timer.h"

#include <algorithm>
#include <cmath>

namespace engine {

double FrameTimer::Tick(double now) {
  if (!started_ || !std::isfinite(now)) {
    Start(std::isfinite(now) ? now : last_);
    return 0.0;
  }
  double delta = now - last_;
  last_ = std::max(last_, now);  // a clock that steps back does not make later frames long
  if (!(delta > 0)) return 0.0;
  return std::min(delta, maxDelta_);
}

}  // namespace engine
