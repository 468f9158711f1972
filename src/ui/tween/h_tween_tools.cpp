/*
 * Mirrors animation curves in time, using a sort and a search for the last key time. ReverseCurve
 * works on a copy of the keys, so the source curve is unchanged.
 */
#include "ui/tween/h_tween_tools.h"

#include <utility>

#include "framework/core/world_local.h"

HTweenTools& HTweenTools::Tools() { return framework::WorldLocal<HTweenTools>(); }

engine::AnimationCurve HTweenTools::ReverseCurve(const engine::AnimationCurve& curve) {
  const HTweenTools tools;  // stateless: no world needed
  std::vector<engine::Keyframe> keys = curve.keys();
  tools.CompareToTime(keys);
  const float length = tools.GetCurveTime(curve);
  std::vector<engine::Keyframe> mirrored;
  mirrored.reserve(keys.size());
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    engine::Keyframe k = *it;
    // The old outgoing slope becomes the incoming one with its sign flipped: with length 2, a key
    // at 0.5 with tangents 1 and 3 moves to 1.5 with tangents -3 and -1.
    mirrored.emplace_back(length - k.time, k.value, -k.outTangent, -k.inTangent);
  }
  return engine::AnimationCurve(std::move(mirrored));
}

float HTweenTools::GetCurveTime(const engine::AnimationCurve& curve) const {
  float last = 0;
  for (const engine::Keyframe& k : curve.keys())
    if (k.time > last) last = k.time;
  return last;
}

std::vector<engine::Keyframe>& HTweenTools::CompareToTime(std::vector<engine::Keyframe>& keys) const {
  // Writing the bound as `pass + 1` keeps an empty list from wrapping the unsigned size below
  // zero.
  for (std::size_t pass = 0; pass + 1 < keys.size(); ++pass)
    for (std::size_t i = 0; i + 1 < keys.size() - pass; ++i)
      if (keys[i].time < keys[i + 1].time) std::swap(keys[i], keys[i + 1]);
  return keys;
}
