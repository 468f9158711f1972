#pragma once
#include <vector>

#include "engine/math/animation_curve.h"

// Curve helpers of the tween components.
class HTweenTools {
 public:
  static HTweenTools& Tools();

  // The time mirror of a curve: a key at t becomes a key at (last key time - t), its
  // tangents swapped and negated, so the curve runs backwards.
  static engine::AnimationCurve ReverseCurve(const engine::AnimationCurve& curve);
  // The largest key time, at least 0.
  float GetCurveTime(const engine::AnimationCurve& curve) const;
  // Sorts by time, largest first; equal times keep their order.
  std::vector<engine::Keyframe>& CompareToTime(std::vector<engine::Keyframe>& keys) const;
  float CurveTimeReversion(float averageTime, float curveTime) const { return 2 * averageTime - curveTime; }
};
