#pragma once

namespace engine {

// Which tangent weights of a key are honoured; unweighted sides use the fixed 1/3.
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
  static constexpr float kDefaultWeight = 1.0f / 3.0f;

  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per second) arriving at and leaving the key; an infinity makes a step.
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  float inWeight = kDefaultWeight;
  float outWeight = kDefaultWeight;
  WeightedMode weightedMode = WeightedMode::None;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_,
                     float inWeight_, float outWeight_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_),
        inWeight(inWeight_), outWeight(outWeight_), weightedMode(WeightedMode::Both) {}

  friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

}  // namespace engine
