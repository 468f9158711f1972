/*
 * Evaluates a curve through keyframes and edits its list of keys. Evaluate brings the time into
 * the key range by the wrap mode, finds the keys on either side by binary search, and lets
 * EvaluateSegment choose between a held value, a Hermite cubic and a weighted Bezier. The search
 * needs keys_ sorted by time, so SetKeys sorts and the other edits insert in place. AddKey refuses
 * a time that is already taken, while SetKeys accepts equal times.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

bool HasOutWeight(const Keyframe& k) {
  return k.weightedMode == WeightedMode::Out || k.weightedMode == WeightedMode::Both;
}

bool HasInWeight(const Keyframe& k) {
  return k.weightedMode == WeightedMode::In || k.weightedMode == WeightedMode::Both;
}

// Here s runs from 0 at k0 to 1 at k1. Tangents are value per unit of time, hence the factor dt.
// At s = 0.5 the four weights are 0.5, 0.125, 0.5 and -0.125, so flat tangents between values 0
// and 10 give 5.
float Hermite(const Keyframe& k0, const Keyframe& k1, float dt, float s) {
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Weighted segments are a cubic Bezier in (time, value) whose inner handles sit weight*dt
// along each tangent. With both weights at 1/3 this is exactly the Hermite segment.
float WeightedBezier(const Keyframe& k0, const Keyframe& k1, float dt, float s) {
  // Only one side may be weighted; the other then uses the default weight. Clamping to 0..1 keeps
  // the time handles within the range the search below relies on.
  float w0 = HasOutWeight(k0) ? Mathf::Clamp01(k0.outWeight) : Keyframe::kDefaultWeight;
  float w1 = HasInWeight(k1) ? Mathf::Clamp01(k1.inWeight) : Keyframe::kDefaultWeight;
  // Normalised time handles 0, w0, 1 - w1, 1: monotonic for weights in 0..1, so bisection
  // finds the curve parameter for s.
  auto timeAt = [&](float u) {
    float v = 1.0f - u;
    return 3.0f * v * v * u * w0 + 3.0f * v * u * u * (1.0f - w1) + u * u * u;
  };
  float lo = 0.0f, hi = 1.0f;
  // Each pass halves the interval, so 32 passes narrow it to the limits of float precision, and
  // the fixed count guarantees an end.
  for (int i = 0; i < 32; ++i) {
    float mid = 0.5f * (lo + hi);
    if (timeAt(mid) < s) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  float u = 0.5f * (lo + hi);
  float v = 1.0f - u;
  // Handle values follow each key's tangent: with value 0, weight 1/3, dt 3 and tangent 2, p1 is
  // 2. The right handle lies before its key, hence the minus.
  float p1 = k0.value + w0 * dt * k0.outTangent;
  float p2 = k1.value - w1 * dt * k1.inTangent;
  return v * v * v * k0.value + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * k1.value;
}

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time) {
  float dt = k1.time - k0.time;
  // Guards the division by dt below; written as a negation so that a NaN is caught as well.
  if (!(dt > 0.0f)) return k0.value;
  // An infinite tangent on either side holds the left value until the next key.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / dt;
  if (HasOutWeight(k0) || HasInWeight(k1)) return WeightedBezier(k0, k1, dt, s);
  return Hermite(k0, k1, dt, s);
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  // Equal times would divide by zero in the slope, so the curve becomes a single key and valueEnd
  // is ignored.
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // The two tangents facing each other equal the slope, which makes the Hermite segment a straight
  // line: from (0, 0) to (2, 10) both are 5.
  return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope),
                        Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

// Keys with equal times keep their given order, which allows a jump. With values 2 then 5 at time
// 1, a segment arriving from the left ends at 2, but Evaluate(1) gives 5 because its search passes
// both.
void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(), ByTime);
  keys_ = std::move(keys);
}

// Needs at least one key. A time exactly on the last key is returned as it is, so a looping curve
// gives its end value there, not its start value. For keys from 0 to 2, time 2.5 becomes 0.5 with
// Loop and 1.5 with PingPong.
float AnimationCurve::WrapTime(float time) const {
  float start = keys_.front().time;
  float end = keys_.back().time;
  float span = end - start;
  WrapMode mode;
  if (time < start) {
    mode = preWrapMode;
  } else if (time > end) {
    mode = postWrapMode;
  } else {
    return time;
  }
  // With all keys at one time there is no span to repeat over, so the time is clamped whatever the
  // mode.
  if (span > 0.0f) {
    if (mode == WrapMode::Loop) return start + Mathf::Repeat(time - start, span);
    if (mode == WrapMode::PingPong) return start + Mathf::PingPong(time - start, span);
  }
  return Mathf::Clamp(time, start, end);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN has to be caught before the search, since every ordered comparison with it is false.
  if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
  time = WrapTime(time);
  // First key strictly after `time`; the segment starts one before it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.begin()) return keys_.front().value;
  // Reached when the wrapped time equals the last key's; there is no following key to form a
  // segment with.
  if (next == keys_.end()) return keys_.back().value;
  return EvaluateSegment(*(next - 1), *next, time);
}

// Returns the new key's index, or -1 if a key has exactly this time, in which case that key is
// left unchanged.
int AnimationCurve::InsertSorted(const Keyframe& key) {
  auto pos = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (pos != keys_.end() && pos->time == key.time) return -1;
  auto inserted = keys_.insert(pos, key);  // may reallocate: take begin() only afterwards
  return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(const Keyframe& key) { return InsertSorted(key); }

int AnimationCurve::AddKey(float time, float value) {
  int index = InsertSorted(Keyframe(time, value));
  // Only a key with neighbours on both sides gets a slope; a refused key (-1) and a new first or
  // last key skip this. Between (0, 0) and (4, 8) the slope is 2. The divisor is positive because
  // InsertSorted placed the key strictly between the two times.
  if (index > 0 && index + 1 < length()) {
    // Catmull-Rom style: the slope between the neighbours, so the key sits on a smooth path.
    const Keyframe& prev = keys_[static_cast<size_t>(index) - 1];
    const Keyframe& next = keys_[static_cast<size_t>(index) + 1];
    float slope = (next.value - prev.value) / (next.time - prev.time);
    keys_[static_cast<size_t>(index)].inTangent = slope;
    keys_[static_cast<size_t>(index)].outTangent = slope;
  }
  return index;
}

// Returns the key's new index, which may differ from the old one: with keys at 0, 1 and 2, moving
// index 0 to time 1.5 returns 1.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) throw std::out_of_range("AnimationCurve::MoveKey index");
  Keyframe moved = key;
  float oldTime = keys_[static_cast<size_t>(index)].time;
  // Taken out first so that the key cannot clash with itself when its time stays the same.
  keys_.erase(keys_.begin() + index);
  auto clash = std::find_if(keys_.begin(), keys_.end(),
                            [&](const Keyframe& k) { return k.time == moved.time; });
  // On a clash only the time is given up: moving the key at 0 onto 2 leaves it at 0 with the new
  // value and tangents.
  if (clash != keys_.end()) moved.time = oldTime;
  // No duplicate check here: the key must not be lost even if SetKeys allowed twins.
  auto pos = std::upper_bound(keys_.begin(), keys_.end(), moved, ByTime);
  auto inserted = keys_.insert(pos, moved);
  return static_cast<int>(inserted - keys_.begin());
}

// Later keys move down by one index. Removing the last remaining key is allowed, and Evaluate then
// returns 0.
void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) throw std::out_of_range("AnimationCurve::RemoveKey index");
  keys_.erase(keys_.begin() + index);
}

}  // namespace engine
