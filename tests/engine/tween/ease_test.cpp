/*
 * Checks the engine's easing functions against formulas written out here in double precision,
 * first directly and then through running tweens. Curves pairs each listed ease with its formula,
 * and both the value test and the tween test walk that table. Further tests cover the overshoot,
 * amplitude and period parameters, the default ease and its reset with the world, and easing by an
 * animation curve.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tween_test_fixture.h"

namespace engine {
namespace {

using tweentest::kDt;
class EaseTweenTest : public tweentest::TweenTest {};

constexpr double kPi = 3.14159265358979323846;

// The easing curves written out in closed form, independently of the engine's code.
double OutBounce(double t) {
  // Four parabolas, each bouncing back up to 1. As n equals d * d, the first reaches 1 at t = 1/d;
  // at 2/d the second gives 0.25 + 0.75, and at t = 1 the last gives 0.015625 + 0.984375.
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
  if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
  return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

// Elastic with amplitude a and period p; below an amplitude of 1 the wave is unshifted.
double ElasticShift(double a, double p) { return a < 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a); }
double InElastic(double t, double a, double p) {
  // The ends are pinned because the wave does not fade to zero: at t = 0 the factor is still
  // 2^-10.
  if (t == 0 || t == 1) return t;
  double s = ElasticShift(a, p);
  // The shift makes the wave meet the end: at t = 1 the sine is 1/a, and times the amplitude a
  // that is 1. Below an amplitude of 1 both are taken as 1.
  return -std::max(a, 1.0) * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p);
}
// Not simply InElastic mirrored: the two agree only where the shift is a quarter period, that is
// for amplitudes up to 1.
double OutElastic(double t, double a, double p) {
  if (t == 0 || t == 1) return t;
  double s = ElasticShift(a, p);
  return std::max(a, 1.0) * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
double InOutElastic(double t, double a, double p) {
  if (t == 0 || t == 1) return t;
  // u runs from -1 to 1, and the two halves meet at u = 0, where both give 0.5.
  double s = ElasticShift(a, p), u = 2 * t - 1, amp = std::max(a, 1.0);
  double wave = std::sin((u - s) * 2 * kPi / p);
  return u < 0 ? -0.5 * amp * std::pow(2, 10 * u) * wave
               : 0.5 * amp * std::pow(2, -10 * u) * wave + 1;
}

// Pairs an ease with the formula that its values must follow.
struct Curve {
  Ease ease;
  std::function<double(double)> f;
};

// c1 is the overshoot of the Back eases and c2 the larger one for in-out. c3 - c1 is 1, so InBack
// ends exactly at 1.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;

const std::vector<Curve>& Curves() {
  // Built once, at the first call. An ease that is not listed here is skipped by the tests that
  // loop over the table.
  static const std::vector<Curve> curves = {
      {Ease::Linear, [](double t) { return t; }},
      {Ease::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
      {Ease::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
      {Ease::InOutSine, [](double t) { return (1 - std::cos(kPi * t)) / 2; }},
      {Ease::InQuad, [](double t) { return t * t; }},
      {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
      {Ease::InOutQuad,
       [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
      {Ease::InCubic, [](double t) { return t * t * t; }},
      {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
      {Ease::InOutCubic,
       [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
      {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
      {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
      {Ease::InOutQuart,
       [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
      {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
      {Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
      {Ease::InOutQuint,
       [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
      {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
      {Ease::OutExpo, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
      {Ease::InOutExpo,
       [](double t) {
         // Without this the start would be 2^-10 / 2, about 0.0005, instead of 0.
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
       }},
      {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
      {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
      {Ease::InOutCirc,
       [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
       }},
      {Ease::InBack, [](double t) { return c3 * t * t * t - c1 * t * t; }},
      {Ease::OutBack, [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
      {Ease::InOutBack,
       [](double t) {
         // Both halves give 0.5 at t = 0.5, so the curve has no jump there: (c2 + 1 - c2) / 2 and
         // (-1 + 2) / 2.
         return t < 0.5 ? std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2
                        : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
       }},
      // The default amplitude is the Back overshoot, the period the usual 0.3 (0.45 in-out).
      {Ease::InElastic, [](double t) { return InElastic(t, c1, 0.3); }},
      {Ease::OutElastic, [](double t) { return OutElastic(t, c1, 0.3); }},
      {Ease::InOutElastic, [](double t) { return InOutElastic(t, c1, 0.45); }},
      {Ease::InBounce, [](double t) { return 1 - OutBounce(1 - t); }},
      {Ease::OutBounce, [](double t) { return OutBounce(t); }},
      {Ease::InOutBounce,
       [](double t) {
         // A mirrored bounce at half size, then an upright one. At t = 0.25, OutBounce(0.5) is
         // 0.765625, which gives 0.1171875.
         return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
       }},
  };
  return curves;
}

// Includes both ends, which some formulas treat apart, and 0.5, where the in-out formulas change
// branch.
const double kSamples[] = {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0};

TEST(EaseValueTest, EveryEaseMatchesItsFormula) {
  for (const Curve& c : Curves()) {
    for (double t : kSamples) {
      SCOPED_TRACE(testing::Message() << EaseName(c.ease) << " t=" << t);
      // The tolerance leaves room for the engine's float result against the double formula.
      EXPECT_NEAR(EaseValue(c.ease, static_cast<float>(t)), c.f(t), 2e-5);
    }
  }
}

TEST(EaseValueTest, ShapeParameters) {
  // A bigger overshoot dips further below 0 before the end.
  const double s = 3.0;
  for (double t : kSamples) {
    // At t = 0.5 this is 0.5 - 0.75 = -0.25, against about -0.088 with the usual overshoot.
    EXPECT_NEAR(EaseValue(Ease::InBack, float(t), float(s)), (s + 1) * t * t * t - s * t * t, 2e-5);
  }
  // Amplitude 1 is the plain decaying sine; an explicit period replaces the usual one.
  struct Row {
    Ease ease;
    float amplitude, period;
    std::function<double(double)> f;
  };
  // The row with amplitude 0.5 expects the same values as the one with 1, since smaller amplitudes
  // are raised to 1 and the shift is a quarter period in both.
  const Row rows[] = {
      {Ease::OutElastic, 1.0f, 0.3f, [](double t) { return OutElastic(t, 1, 0.3); }},
      {Ease::OutElastic, 0.5f, 0.3f, [](double t) { return OutElastic(t, 0.5, 0.3); }},
      {Ease::InElastic, 2.0f, 0.6f, [](double t) { return InElastic(t, 2, 0.6); }},
      {Ease::InOutElastic, 1.0f, 0.2f, [](double t) { return InOutElastic(t, 1, 0.2); }},
  };
  for (const Row& r : rows)
    for (double t : kSamples) {
      SCOPED_TRACE(testing::Message() << EaseName(r.ease) << " a=" << r.amplitude << " t=" << t);
      EXPECT_NEAR(EaseValue(r.ease, float(t), r.amplitude, r.period), r.f(t), 2e-5);
    }
}

TEST_F(EaseTweenTest, TweenValuesFollowTheirEase) {
  // Every ease drives a 0..100 tween over 2 s; each quarter-second frame shows 100 * f(t).
  for (const Curve& c : Curves()) {
    // Put back for each ease, because the previous tween left it at its end value.
    value = 0.0f;
    auto t = Float(100.0f, 2.0f)->SetEase(c.ease);
    for (int frame = 1; frame <= 8; ++frame) {
      Frames(1);
      // The share of the 2 s that has passed: frame 4 gives 0.5 and frame 8 gives 1, after which
      // the tween must be inactive.
      double at = frame * kDt / 2.0;
      SCOPED_TRACE(testing::Message() << EaseName(c.ease) << " t=" << at);
      // The values are 100 times larger than in the direct test, and so is the tolerance.
      EXPECT_NEAR(value, 100.0 * c.f(at), 2e-3);
    }
    EXPECT_FALSE(t->IsActive());
  }
}

TEST_F(EaseTweenTest, DefaultEaseIsOutQuadAndPerWorld) {
  // Sets no ease, so the default applies: 1 - 0.5 * 0.5 is 0.75 at half time.
  Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
  Frames(2);
  EXPECT_NEAR(value, 0.75f, 1e-5f);  // out-quad at 0.5

  // The first tween is only half done and would go on writing to the same value.
  Tweens::KillAll();
  Tweens::set_defaultEase(Ease::InCubic);
  value = 0.0f;
  auto t = Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
  EXPECT_EQ(t->ease(), Ease::InCubic);
  t->SetEase(Ease::Linear)->SetEase(Ease::Unset);  // back to the default
  EXPECT_EQ(t->ease(), Ease::InCubic);
  Frames(2);
  // 0.5 cubed, the default that was set above.
  EXPECT_NEAR(value, 0.125f, 1e-5f);

  // A new world starts with the built-in default ease and with no tweens.
  RestartWorld();
  EXPECT_EQ(Tweens::defaultEase(), Ease::OutQuad);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(EaseTweenTest, CurveEaseIsEvaluatedOnNormalisedTime) {
  // Up to 1 at half time, then back down to 0.5.
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 0.5f, 1);
  // The slope of -1 on both sides fits the straight fall from 1 at 0.5 to 0.5 at 1.
  curve.AddKey(Keyframe(1, 0.5f, -1, -1));
  Float(10.0f, 4.0f)->SetEase(curve);
  std::vector<float> seen;
  for (int i = 0; i < 8; ++i) {
    // Two frames are 0.5 s of 4 s, an eighth of the tween, so seen[1], seen[3] and seen[7] are at
    // 0.25, 0.5 and 1.
    Frames(2);
    seen.push_back(value);
  }
  EXPECT_NEAR(seen[1], 10.0f * curve.Evaluate(0.25f), 1e-4f);
  EXPECT_NEAR(seen[3], 10.0f, 1e-4f);
  // The curve ends at 0.5, so the finished tween stays at 5 and not at its target of 10.
  EXPECT_NEAR(seen[7], 5.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
