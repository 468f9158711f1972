#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/math/keyframe.h"
#include "engine/math/wrap_mode.h"

namespace engine {

// A float over time: cubic Hermite segments between keys kept sorted by time.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // Straight line: both tangents are the slope.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends, an S-shape between.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                  float valueEnd);

  // 0 with no keys, the only value with one key.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  // Replaces all keys; they are sorted by time.
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }

  // Both return the new key's index, or -1 when a key already sits at that time. The
  // (time, value) form picks tangents itself: flat at the ends, smooth between neighbours.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces key `index` and re-sorts; returns where it landed. If another key already has
  // the new time, the key keeps its old time instead.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void ClearKeys() { keys_.clear(); }

  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

 private:
  int InsertSorted(const Keyframe& key);
  float WrapTime(float time) const;

  std::vector<Keyframe> keys_;
};

}  // namespace engine
