#pragma once

namespace engine {

// Turns readings of a real clock into frame deltas: the time since the previous frame, never
// negative and capped, so a stall (a dragged window, a debugger stop) is one long frame rather
// than a jump that fast-forwards the game.
class FrameTimer {
 public:
  explicit FrameTimer(double maxDelta = 0.1) : maxDelta_(maxDelta) {}
  // The loop starts at `now` (seconds).
  void Start(double now) {
    last_ = now;
    started_ = true;
  }
  // The delta of a frame beginning at `now`; before Start, the first frame counts from `now`.
  double Tick(double now);
  double maxDelta() const { return maxDelta_; }

 private:
  double maxDelta_;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace engine
