#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
  float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) {
    SCOPED_TRACE(testing::Message() << "t = " << s.time);
    EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f);
  }
}

// Expected values below are worked by hand from
//   h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2
//   value = h00*v0 + h10*dt*out0 + h01*v1 + h11*dt*in1
TEST(AnimationCurveTest, HermiteSegmentsMatchHandWorkedValues) {
  // Segment 1: (0, 0.5, out 2) -> (2, 1, in -1), dt = 2. Segment 2: (2, 1, out 0) -> (3, -1, in 0).
  // k0's in-tangent is never used, so it is set to something loud.
  AnimationCurve curve{Keyframe(0, 0.5f, 100, 2), Keyframe(2, 1, -1, 0), Keyframe(3, -1, 0, 0)};
  ExpectSamples(curve, {
      {0.0f, 0.5f},
      // s = 0.25: .84375*.5 + .140625*4 + .15625*1 + (-.046875)*(-2)
      {0.5f, 1.234375f},
      // s = 0.5: .5*.5 + .125*4 + .5*1 + (-.125)*(-2)
      {1.0f, 1.5f},
      // s = 0.75: .15625*.5 + .046875*4 + .84375*1 + (-.140625)*(-2)
      {1.5f, 1.390625f},
      {2.0f, 1.0f},
      // Flat tangents: h00*1 + h01*(-1); s = 0.25 -> .84375 - .15625, s = 0.5 -> 0.
      {2.25f, 0.6875f},
      {2.5f, 0.0f},
      {3.0f, -1.0f},
  });
}

TEST(AnimationCurveTest, FactoriesShapeTheirTangents) {
  ExpectSamples(AnimationCurve::Linear(0, 0, 2, 4), {{0.5f, 1}, {1.5f, 3}, {2, 4}});
  // Flat ends: value is h01 = -2s^3 + 3s^2.
  ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
  ExpectSamples(AnimationCurve::EaseInOut(1, 10, 3, 20), {{2, 15}});
  ExpectSamples(AnimationCurve::Constant(0, 1, 3), {{-1, 3}, {0.3f, 3}, {5, 3}});
  EXPECT_EQ(AnimationCurve::Linear(2, 5, 2, 9).length(), 1);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
  AnimationCurve single{Keyframe(3, 7, 1, 1)};
  ExpectSamples(single, {{-10, 7}, {3, 7}, {10, 7}});
}

TEST(AnimationCurveTest, InfiniteTangentsHoldTheLeftValue) {
  ExpectSamples(AnimationCurve{Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0)},
                {{0.0f, 1}, {0.5f, 1}, {0.999f, 1}, {1.0f, 5}});
  ExpectSamples(AnimationCurve{Keyframe(0, 1, 0, 0), Keyframe(1, 5, -kInf, 0)},
                {{0.5f, 1}, {1.0f, 5}});
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
  struct Case {
    WrapMode pre, post;
    float time, value;
  };
  // value = 2t on [0, 2]
  const Case cases[] = {
      {WrapMode::ClampForever, WrapMode::ClampForever, -1.0f, 0.0f},
      {WrapMode::ClampForever, WrapMode::ClampForever, 3.0f, 4.0f},
      {WrapMode::Once, WrapMode::Once, 3.0f, 4.0f},
      {WrapMode::Default, WrapMode::Default, -3.0f, 0.0f},
      {WrapMode::Loop, WrapMode::Loop, 3.0f, 2.0f},
      {WrapMode::Loop, WrapMode::Loop, 4.5f, 1.0f},
      {WrapMode::Loop, WrapMode::Loop, -0.5f, 3.0f},
      {WrapMode::PingPong, WrapMode::PingPong, 2.5f, 3.0f},
      {WrapMode::PingPong, WrapMode::PingPong, 3.0f, 2.0f},
      {WrapMode::PingPong, WrapMode::PingPong, 5.0f, 2.0f},
      {WrapMode::PingPong, WrapMode::PingPong, -0.5f, 1.0f},
      // Each side follows its own mode.
      {WrapMode::Loop, WrapMode::ClampForever, -0.5f, 3.0f},
      {WrapMode::Loop, WrapMode::ClampForever, 3.0f, 4.0f},
      {WrapMode::ClampForever, WrapMode::PingPong, -0.5f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pre " << int(c.pre) << " post " << int(c.post) << " t " << c.time);
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
    curve.preWrapMode = c.pre;
    curve.postWrapMode = c.post;
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f);
  }
}

TEST(AnimationCurveTest, LoopingIsRelativeToTheFirstKey) {
  AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 4);  // value = 2(t - 1)
  curve.postWrapMode = WrapMode::Loop;
  curve.preWrapMode = WrapMode::PingPong;
  ExpectSamples(curve, {{4.0f, 2.0f}, {5.5f, 1.0f}, {0.5f, 1.0f}});
}

std::vector<float> Times(const AnimationCurve& curve) {
  std::vector<float> out;
  for (const Keyframe& k : curve.keys()) out.push_back(k.time);
  return out;
}

TEST(AnimationCurveTest, KeysStaySortedWhenEdited) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(2, 1), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(1, 5), 1);
  EXPECT_EQ(curve.AddKey(1, 9), -1);  // time already taken
  EXPECT_EQ(Times(curve), (std::vector<float>{0, 1, 2}));
  EXPECT_EQ(curve[1].value, 5.0f);
  // Interior key gets the neighbours' slope (1 - 0) / (2 - 0); ends stay flat.
  EXPECT_FLOAT_EQ(curve[1].inTangent, 0.5f);
  EXPECT_FLOAT_EQ(curve[1].outTangent, 0.5f);
  EXPECT_EQ(curve[0].outTangent, 0.0f);

  EXPECT_EQ(curve.AddKey(Keyframe(1.5f, 2, -3, 4)), 2);
  EXPECT_EQ(curve[2].inTangent, -3.0f);  // given tangents are kept

  EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 3)), 3);
  EXPECT_EQ(Times(curve), (std::vector<float>{1, 1.5f, 2, 5}));
  // Moving onto an occupied time keeps the old time but takes the new value.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 9)), 0);
  EXPECT_EQ(Times(curve), (std::vector<float>{1, 1.5f, 2, 5}));
  EXPECT_EQ(curve[0].value, 9.0f);

  curve.RemoveKey(1);
  EXPECT_EQ(Times(curve), (std::vector<float>{1, 2, 5}));
  EXPECT_THROW(curve.RemoveKey(3), std::out_of_range);
  EXPECT_THROW(curve[-1], std::out_of_range);

  curve.SetKeys({Keyframe(3, 0), Keyframe(-1, 0), Keyframe(0.5f, 0)});
  EXPECT_EQ(Times(curve), (std::vector<float>{-1, 0.5f, 3}));
  EXPECT_EQ(curve.length(), 3);
}

TEST(AnimationCurveTest, WeightedKeysBendTheSegment) {
  Keyframe a(0, 0, 0, 5), b(1, 2, -3, 0);
  AnimationCurve plain{a, b};
  // Weights of 1/3 are the unweighted curve.
  Keyframe wa = a, wb = b;
  wa.weightedMode = wb.weightedMode = WeightedMode::Both;
  AnimationCurve third{wa, wb};
  for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(third.Evaluate(t), plain.Evaluate(t), 1e-4f);
  }
  // Zero weights pull both handles onto the keys: a straight line whatever the tangents.
  wa.outWeight = 0;
  wb.inWeight = 0;
  ExpectSamples(AnimationCurve{wa, wb}, {{0.25f, 0.5f}, {0.5f, 1.0f}, {0.9f, 1.8f}});
  // Only k0's out side weighted (0); k1's in side keeps 1/3. By hand with dt = 1:
  //   time(u) = 3(1-u)u^2 (2/3) + u^3 = 2u^2 - u^3, handles 0 and 2 - (1/3)(-3) = 3,
  //   value(u) = 3(1-u)u^2 * 3 + 2u^3 = 9u^2 - 7u^3; at u = 0.5: time 0.375, value 1.375.
  Keyframe outOnly = wa, unweighted = wb;
  outOnly.weightedMode = WeightedMode::Out;
  unweighted.weightedMode = WeightedMode::None;
  ExpectSamples(AnimationCurve{outOnly, unweighted}, {{0.375f, 1.375f}});
  // Weights only count on the side the mode names.
  wa.weightedMode = WeightedMode::In;
  wb.weightedMode = WeightedMode::Out;
  EXPECT_NEAR(AnimationCurve({wa, wb}).Evaluate(0.3f), plain.Evaluate(0.3f), 1e-5f);
}

}  // namespace
}  // namespace engine
