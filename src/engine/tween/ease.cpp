/*
 * Maps normalised time to eased progress, with one formula per Ease value chosen by a switch in
 * EaseValue. Many in-out curves are made by InOut from their in-curve, and the bounce family is
 * built on OutBounce alone. The elastic curves share ElasticShape, which fits the wave's phase to
 * its amplitude. All of it is stateless, so results depend on the arguments only.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas that meet at 1. The first reaches it at t = 1/2.75, where 7.5625 * t * t = 1; the
// later ones are centred on 1.5, 2.25 and 2.625 over 2.75, with low points 0.75, 0.9375 and
// 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Phase shift of the elastic wave; an amplitude below 1 is raised to 1 so the curve still
// reaches its ends.
void ElasticShape(float& amplitude, float period, float& shift) {
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    shift = period / 4.0f;
  } else {
    // Picks the shift at which amplitude * sin(shift * 2pi / period) is 1, which makes the
    // out-curve start at 0. For amplitude 1 this is the quarter period used above.
    shift = period / kTwoPi * std::asin(1.0f / amplitude);
  }
}

float InElastic(float t, float a, float p) {
  // The ends are returned exactly because the decaying factor is still 1/1024 at the far end, not
  // 0.
  if (t == 0.0f || t == 1.0f) return t;
  if (p == 0.0f) p = 0.3f;
  float s;
  ElasticShape(a, p, s);
  float u = t - 1.0f;
  return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  if (t == 0.0f || t == 1.0f) return t;
  if (p == 0.0f) p = 0.3f;
  float s;
  ElasticShape(a, p, s);
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
  if (t == 0.0f || t == 1.0f) return t;
  // The in-out form has a longer usual period, 0.45 rather than 0.3.
  if (p == 0.0f) p = 0.3f * 1.5f;
  float s;
  ElasticShape(a, p, s);
  // u runs from -1 to 1 and the halves join at u = 0: the wave there is -1/a, so both give 0.5.
  float u = t * 2.0f - 1.0f;
  float wave = std::sin((u - s) * kTwoPi / p);
  if (u < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * u) * wave;
  return 0.5f * a * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

// In-out built from an in-ease: the first half is the in-curve squeezed, the second its mirror.
template <class In>
float InOut(float t, In in) {
  // With a squared in-curve, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 =
  // 0.875.
  if (t < 0.5f) return 0.5f * in(t * 2.0f);
  return 1.0f - 0.5f * in((1.0f - t) * 2.0f);
}

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

}  // namespace

float EaseValue(Ease ease, float t, float s, float period) {
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return InOut(t, [](float u) { return u * u; });
    case Ease::InCubic: return Power(t, 3);
    case Ease::OutCubic: return Power(t - 1.0f, 3) + 1.0f;
    case Ease::InOutCubic: return InOut(t, [](float u) { return Power(u, 3); });
    case Ease::InQuart: return Power(t, 4);
    // An even power of t - 1 is positive, so it is subtracted from 1; the cubic and quintic forms
    // are negative and are added.
    case Ease::OutQuart: return 1.0f - Power(t - 1.0f, 4);
    case Ease::InOutQuart: return InOut(t, [](float u) { return Power(u, 4); });
    case Ease::InQuint: return Power(t, 5);
    case Ease::OutQuint: return Power(t - 1.0f, 5) + 1.0f;
    case Ease::InOutQuint: return InOut(t, [](float u) { return Power(u, 5); });
    // Without the test the curve would start at 2^-10, about 0.001; OutExpo has the same gap at t
    // = 1.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return InOut(t, [](float u) { return std::pow(2.0f, 10.0f * (u - 1.0f)); });
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return InOut(t, [](float u) { return 1.0f - std::sqrt(1.0f - u * u); });
    // Dips below 0 before rising: t = 0.5 with s = 1.70158 gives 0.25 * (1.35079 - 1.70158), about
    // -0.088.
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // InOut halves the curve and its dip with it; the larger overshoot, 2.595 for the default,
      // makes up for that.
      float k = s * 1.525f;
      return InOut(t, [k](float u) { return u * u * ((k + 1.0f) * u - k); });
    }
    // Here s is the amplitude. The default of 1.70158 is above 1, so ElasticShape takes its asin
    // branch.
    case Ease::InElastic: return InElastic(t, s, period);
    case Ease::OutElastic: return OutElastic(t, s, period);
    case Ease::InOutElastic: return InOutElastic(t, s, period);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float u) { return 1.0f - OutBounce(1.0f - u); });
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new ease is not handled.
  return t;
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Unset: return "Unset";
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InQuint: return "InQuint";
    case Ease::OutQuint: return "OutQuint";
    case Ease::InOutQuint: return "InOutQuint";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
    case Ease::InOutCirc: return "InOutCirc";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
  }
  return "?";
}

}  // namespace engine
