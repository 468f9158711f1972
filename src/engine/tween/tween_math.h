/*
 * Supplies the per-type arithmetic that lets one tween template animate numbers, vectors, colours
 * and rotations. ValueTween::Startup uses Add to turn a relative end value into an absolute one
 * and Distance to derive a speed-based duration. On later updates ValueTween::Apply interpolates
 * with Lerp and, when snapping is on, passes the result through Snap before calling the setter.
 * The functions are static and keep no state, so the specialization is chosen at compile time from
 * the value type.
 */
#pragma once
#include <cmath>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

// What a value tween needs of its value type: unclamped interpolation (eases overshoot and
// incremental loops run past 1), offsetting for relative tweens, a distance for speed-based
// timing and rounding for snapping.
template <class T>
struct TweenMath;

// Only checks that the four calls compile, not what they return. The primary template is declared
// but never defined, so a type without a specialization fails here, at the call to Tweens::To.
template <class T>
concept Tweenable = requires(const T& a, const T& b, double t) {
  { TweenMath<T>::Lerp(a, b, t) };
  { TweenMath<T>::Add(a, b) };
  { TweenMath<T>::Distance(a, b) };
  { TweenMath<T>::Snap(a) };
};

template <>
struct TweenMath<float> {
  // The double t lifts the product and sum to double, and only the result is narrowed. From 10 to
  // 20 at t = 1.1 this gives about 21, past the end value.
  static float Lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
  static float Add(float a, float b) { return a + b; }
  static double Distance(float a, float b) { return std::fabs(double(b) - double(a)); }
  static float Snap(float v) { return std::round(v); }
};

template <>
struct TweenMath<double> {
  static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
  static double Add(double a, double b) { return a + b; }
  static double Distance(double a, double b) { return std::fabs(b - a); }
  static double Snap(double v) { return std::round(v); }
};

template <>
struct TweenMath<int> {
  // Widening both ends first keeps their difference from overflowing int. lround rounds halves
  // away from zero, so 0 to 5 at t = 0.5 gives 2.5 and then 3.
  static int Lerp(int a, int b, double t) {
    return static_cast<int>(std::lround(a + (double(b) - double(a)) * t));
  }
  static int Add(int a, int b) { return a + b; }
  static double Distance(int a, int b) { return std::fabs(double(b) - double(a)); }
  static int Snap(int v) { return v; }
};

template <>
struct TweenMath<Vector2> {
  static Vector2 Lerp(Vector2 a, Vector2 b, double t) {
    return Vector2::LerpUnclamped(a, b, static_cast<float>(t));
  }
  static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
  static double Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
  static Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};

template <>
struct TweenMath<Vector3> {
  static Vector3 Lerp(Vector3 a, Vector3 b, double t) {
    return Vector3::LerpUnclamped(a, b, static_cast<float>(t));
  }
  static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
  static double Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
  static Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <>
struct TweenMath<Vector4> {
  static Vector4 Lerp(Vector4 a, Vector4 b, double t) {
    return Vector4::LerpUnclamped(a, b, static_cast<float>(t));
  }
  static Vector4 Add(Vector4 a, Vector4 b) { return a + b; }
  static double Distance(Vector4 a, Vector4 b) { return Vector4::Distance(a, b); }
  static Vector4 Snap(Vector4 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)};
  }
};

template <>
struct TweenMath<Color> {
  static Color Lerp(Color a, Color b, double t) {
    return Color::LerpUnclamped(a, b, static_cast<float>(t));
  }
  static Color Add(Color a, Color b) { return a + b; }
  // Color has to convert to Vector4 for this call.
  static double Distance(Color a, Color b) { return Vector4::Distance(a, b); }
  // Rounds each channel to a whole number, so 0.4 becomes 0 and 0.6 becomes 1.
  static Color Snap(Color c) {
    return {std::round(c.r), std::round(c.g), std::round(c.b), std::round(c.a)};
  }
};

// Rotations: spherical interpolation, "adding" is composing (the offset applied after the
// start), the distance is the angle in degrees.
template <>
struct TweenMath<Quaternion> {
  static Quaternion Lerp(Quaternion a, Quaternion b, double t) {
    return Quaternion::SlerpUnclamped(a, b, static_cast<float>(t));
  }
  static Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
  static double Distance(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
  // Rotations have no rounding, so the snapping option leaves them unchanged.
  static Quaternion Snap(Quaternion q) { return q; }
};

}  // namespace engine
