/*
 * Implements the larger float helpers: list minimum and maximum, angle and damped motion,
 * rounding, powers of two and the sRGB curve. The angle functions reduce a difference to the
 * shortest turn and then reuse the plain versions, so their results may lie outside 0..360.
 * Integer conversions pass through ToInt, which saturates. SmoothDamp keeps its state in the
 * caller's velocity variable, which must be carried from one step to the next.
 */
#include "engine/math/mathf.h"

#include <climits>

namespace engine {

float Mathf::Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  // Seeding from the first element, not 0, keeps all-positive lists correct.
  float result = *values.begin();
  for (float v : values) result = Min(result, v);
  return result;
}

int Mathf::Min(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int result = *values.begin();
  for (int v : values) result = Min(result, v);
  return result;
}

float Mathf::Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float result = *values.begin();
  for (float v : values) result = Max(result, v);
  return result;
}

int Mathf::Max(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int result = *values.begin();
  for (int v : values) result = Max(result, v);
  return result;
}

float Mathf::LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  // From 350 to 10 the raw wrap is 20, so the blend runs 350 to 370 rather than back through 180.
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

// Lands exactly on the target once within maxDelta. A negative maxDelta moves away from it.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the caller's own target is returned, not the equivalent current + delta, which
  // may differ by full turns.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // A zero step would divide by zero in the overshoot fix-up below.
  if (!(deltaTime > 0.0f)) return current;
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = Max(0.0001f, smoothTime);
  // Critically damped spring, with exp(-x) replaced by its cheap Pade-style approximation.
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;

  // Limiting the remaining gap limits the speed; the spring then chases a nearer, temporary
  // target.
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;

  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Never step past the real target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // Output was just set to the target, so this stores zero velocity and the spring comes to
    // rest.
    currentVelocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity,
                             float smoothTime, float maxSpeed, float deltaTime) {
  // Moves the target to within half a turn of current so the spring takes the short way round.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Round(float f) {
  float lower = std::floor(f);
  float diff = f - lower;
  if (diff > 0.5f) return lower + 1.0f;
  if (diff < 0.5f) return lower;
  // An exact half picks the even side: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::ToInt(float f) {
  if (std::isnan(f)) return 0;
  // INT_MAX has no exact float, so the test uses 2^31, the first value that would overflow the
  // cast.
  if (f >= 2147483648.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 0) return 0;
  if (value > (1 << 30)) return 1 << 30;  // the largest int power; saturate rather than wrap
  // Subtracting one first makes exact powers map to themselves. For 5, 4 is smeared to 7 and the
  // final increment gives 8.
  unsigned v = static_cast<unsigned>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 0) return 0;
  if (value > (1 << 30)) return 1 << 30;
  int next = NextPowerOfTwo(value);
  int prev = next >> 1;
  // Only value 1 gets here with prev 0, and it is its own answer.
  if (prev == 0) return next;
  return (value - prev < next - value) ? prev : next;
}

float Mathf::GammaToLinearSpace(float value) {
  // The straight segment also takes negative inputs, keeping them away from pow, which would
  // return NaN.
  if (value <= 0.04045f) return value / 12.92f;
  return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
  if (value <= 0.0031308f) return value * 12.92f;
  return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

}  // namespace engine
