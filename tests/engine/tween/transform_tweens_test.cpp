/*
 * Checks the tween shortcuts for transforms: moves, scales, rotations, look-at, punch, shake and
 * jump. Each test poses a transform, starts a shortcut on it, steps the clock and compares the
 * pose with one worked out by hand. The fixture makes the default ease linear because the
 * shortcuts are called without an ease, so halfway in time is halfway in value. Several tests
 * reuse one transform, so earlier tweens have to finish or be killed before the next pose is set.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/math_test_util.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_effects.h"
#include "tween_test_fixture.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

class TransformTweensTest : public tweentest::TweenTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, since the ease setting and the new object below need a running
    // engine.
    TweenTest::SetUp();
    Tweens::set_defaultEase(Ease::Linear);
    tr = GameObject::New("mover")->transform();
  }
  Transform* tr = nullptr;
};

TEST_F(TransformTweensTest, MovesAndScales) {
  Transform* parent = GameObject::New("parent")->transform();
  parent->set_position({10, 0, 0});
  // Passing false keeps the local pose, so the mover lands at world (10, 0, 0) instead of staying
  // at the origin.
  tr->SetParent(parent, false);
  Tweens::Move(tr, {14, 4, 0}, 1.0f);
  Frames(2);
  // Move works in world space: halfway from (10, 0, 0) to (14, 4, 0). The end is read in local
  // space, where the parent's 10 drops out.
  EXPECT_TRUE(Near(tr->position(), {12, 2, 0}));
  Frames(2);
  EXPECT_TRUE(Near(tr->localPosition(), {4, 4, 0}));

  // Single axes read the others live, so they combine.
  Tweens::LocalMoveX(tr, 0, 1.0f);
  Tweens::LocalMoveY(tr, 8, 1.0f);
  // World z equals local z here because the parent is neither turned nor moved along z.
  Tweens::MoveZ(tr, 2, 1.0f);
  Frames(2);
  EXPECT_TRUE(Near(tr->localPosition(), {2, 6, 1}));

  Tweens::Scale(tr, 3.0f, 1.0f);
  // Both tweens write z. The uniform scale alone would leave 2 at this point, so the 5 shows that
  // the tween created later has the last word in a frame.
  Tweens::ScaleZ(tr, 5.0f, 0.5f);
  Frames(2);
  EXPECT_TRUE(Near(tr->localScale(), {2, 2, 5}));
  // Stops the uniform scale halfway, at 2, so the relative tween starts from a settled (2, 2, 5)
  // and ends at (3, 4, 8).
  Tweens::Kill(tr);
  Tweens::Scale(tr, {1, 2, 3}, 0.5f)->SetRelative();  // from 2,2,5
  Frames(4);
  EXPECT_TRUE(Near(tr->localScale(), {3, 4, 8}));
  EXPECT_FALSE(Tweens::IsTweening(tr));
}

TEST_F(TransformTweensTest, RotateModes) {
  struct Case {
    const char* name;
    Vector3 startEuler, toEuler;
    RotateMode mode;
    // Has to be a multiple of a quarter, because it is turned into whole frames by multiplying by
    // 4.
    float at;  // fraction of the 1 s tween
    Quaternion expected;
  };
  // The start rotation of the axis-add cases. World adds multiply the turn on its left, local adds
  // on its right, which gives different results for the same 90 degrees about x.
  const Quaternion base = Quaternion::Euler(0, 90, 0);
  // Fast reduces 270 degrees to -90, so half is -45. FastBeyond360 keeps 720 as given: a quarter
  // is 180 and half is one full turn, back at identity.
  const Case cases[] = {
      {"fast takes the short way", {0, 0, 0}, {0, 270, 0}, RotateMode::Fast, 0.5f,
       Quaternion::AngleAxis(-45, Vector3::up())},
      {"beyond 360 spins as given", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, 0.25f,
       Quaternion::AngleAxis(180, Vector3::up())},
      {"beyond 360 full turn", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, 0.5f,
       Quaternion::identity()},
      {"world axis add", {0, 90, 0}, {90, 0, 0}, RotateMode::WorldAxisAdd, 0.5f,
       Quaternion::AngleAxis(45, Vector3::right()) * base},
      {"local axis add", {0, 90, 0}, {90, 0, 0}, RotateMode::LocalAxisAdd, 0.5f,
       base * Quaternion::AngleAxis(45, Vector3::right())},
      {"local axis add ends", {0, 90, 0}, {0, 0, 360}, RotateMode::LocalAxisAdd, 1.0f, base},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Most cases stop partway, and a leftover tween would go on writing the rotation of the next
    // case.
    Tweens::KillAll();
    tr->set_rotation(Quaternion::Euler(c.startEuler));
    Tweens::Rotate(tr, c.toEuler, 1.0f, c.mode);
    Frames(static_cast<int>(c.at * 4));
    EXPECT_TRUE(SameRotation(tr->rotation(), c.expected, 1e-3f));
  }

  // Relative Euler: 100 degrees more about y, in local space under a turned parent.
  Tweens::KillAll();
  Transform* parent = GameObject::New("parent")->transform();
  parent->set_rotation(Quaternion::Euler(0, 0, 90));
  tr->SetParent(parent, false);
  tr->set_localRotation(Quaternion::Euler(0, 20, 0));
  // The relative angles add to the start: 20 + 100 = 120 about y. The parent's turn about z must
  // not leak into the local result.
  Tweens::LocalRotate(tr, {0, 100, 0}, 1.0f)->SetRelative();
  Frames(4);
  EXPECT_TRUE(SameRotation(tr->localRotation(), Quaternion::Euler(0, 120, 0), 1e-3f));
}

TEST_F(TransformTweensTest, QuaternionRotationAndLookAt) {
  Quaternion to = Quaternion::AngleAxis(90, Vector3::forward());
  Tweens::RotateQuaternion(tr, to, 1.0f);
  Frames(2);
  EXPECT_TRUE(SameRotation(tr->rotation(), Quaternion::AngleAxis(45, Vector3::forward())));
  Frames(2);

  tr->set_rotation(Quaternion::identity());
  tr->set_position({1, 0, 0});
  // The argument is a world point, not a direction: from (1, 0, 0) it lies straight along -z, half
  // a turn from the identity facing.
  auto look = Tweens::LookAt(tr, {1, 0, -5}, 1.0f);
  tr->set_position({1, 0, 0});
  Frames(4);
  EXPECT_TRUE(Near(tr->forward(), {0, 0, -1}, 1e-3f));
  EXPECT_FALSE(look->IsActive());
}

TEST_F(TransformTweensTest, PunchSwingsAndComesBack) {
  // Offset written out: punch * (1 - t) * sin(2 pi vibrato t), the swing back scaled by
  // the elasticity.
  auto expected = [](float punch, float elasticity, double t) {
    double wave = std::sin(2 * 3.14159265358979 * t);
    if (wave < 0) wave *= elasticity;
    return static_cast<float>(punch * (1 - t) * wave);
  };
  for (float elasticity : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(elasticity);
    tr->set_localPosition({1, 1, 1});
    Tweens::PunchPosition(tr, {0, 2, 0}, 2.0f, 1, elasticity);
    // Begins at the resting height, so it drops below 1 just when the punch swings past the start.
    float lowest = 1.0f;
    for (int f = 1; f <= 8; ++f) {
      Frames(1);
      EXPECT_NEAR(tr->localPosition().y, 1 + expected(2, elasticity, f / 8.0), 1e-4f);
      EXPECT_FLOAT_EQ(tr->localPosition().x, 1.0f);
      lowest = std::min(lowest, tr->localPosition().y);
    }
    EXPECT_TRUE(Near(tr->localPosition(), {1, 1, 1}));
    // Zero elasticity cancels the swing back, so y may not dip under its start.
    if (elasticity == 0.0f) {
      EXPECT_GE(lowest, 1.0f);
    } else {
      EXPECT_LT(lowest, 1.0f);
    }
  }

  tr->set_localScale({1, 1, 1});
  Tweens::PunchScale(tr, {1, 1, 1}, 1.0f, 4);
  Frames(4);
  EXPECT_TRUE(Near(tr->localScale(), {1, 1, 1}));
}

TEST_F(TransformTweensTest, ShakeIsBoundedRepeatableAndEndsAtStart) {
  // Shakes a new object for 1 s and returns its position after each of 16 steps. Sixteenths sample
  // the motion more finely than Frames would, and the last sample falls on the end of the tween.
  auto record = [this] {
    std::vector<Vector3> seen;
    Transform* t = GameObject::New("shaken")->transform();
    t->set_localPosition({5, 0, 0});
    Tweens::ShakePosition(t, 1.0f, Vector3(1, 2, 0), 8);
    for (int f = 0; f < 16; ++f) {
      Step(1, 1.0 / 16);
      seen.push_back(t->localPosition());
    }
    return seen;
  };
  std::vector<Vector3> first = record();
  for (const Vector3& p : first) {
    EXPECT_LE(std::fabs(p.x - 5), 1.0f + 1e-4f);
    EXPECT_LE(std::fabs(p.y), 2.0f + 1e-4f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);  // no strength on z
  }
  EXPECT_TRUE(Near(first.back(), {5, 0, 0}));
  // Guards against a shake that stays within bounds by not moving at all.
  EXPECT_GT(Vector3::Distance(first[3], {5, 0, 0}), 0.05f);

  RestartWorld();  // the same seed: the same shake
  // Set again because the restart does not go through this fixture's SetUp, and both recordings
  // need the same ease.
  Tweens::set_defaultEase(Ease::Linear);
  std::vector<Vector3> second = record();
  // An assertion that stops the test, since the loop below indexes both lists by the first one's
  // size.
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(Near(first[i], second[i])) << i;
}

TEST_F(TransformTweensTest, JumpArcs) {
  tr->set_position({0, 1, 0});
  auto jump = Tweens::Jump(tr, {4, 1, 0}, 2.0f, 2, 1.0f);
  // Two hops of 0.5 s each: odd frames catch the top, at 1 + 2 = 3, and even frames the landings,
  // while x gains a steady 1 per frame.
  const Vector3 path[] = {{1, 3, 0}, {2, 1, 0}, {3, 3, 0}, {4, 1, 0}};
  for (const Vector3& p : path) {
    Frames(1);
    EXPECT_TRUE(Near(tr->position(), p));
  }
  EXPECT_FALSE(jump->IsActive());
}

TEST_F(TransformTweensTest, TargetsTheTransformAndRefusesNull) {
  auto move = Tweens::Move(tr, {1, 1, 1}, 1.0f);
  auto spin = Tweens::Rotate(tr, {0, 90, 0}, 1.0f);
  EXPECT_EQ(move->target(), tr);
  // Kill by target returns how many tweens it ended, here the move and the rotation.
  EXPECT_EQ(Tweens::Kill(tr), 2);
  EXPECT_FALSE(spin->IsActive());

  // A null transform still yields a tween object, already inactive, so callers can chain settings
  // on it without a check.
  auto none = Tweens::Move(nullptr, {1, 1, 1}, 1.0f);
  EXPECT_TRUE(log->Contains(LogType::Error, "the transform is null"));
  EXPECT_FALSE(none->IsActive());
  none->SetEase(Ease::InBack)->SetLoops(3)->Play();  // harmless
  Frames(1);
  EXPECT_FALSE(Tweens::PunchPosition(nullptr, {1, 0, 0}, 1.0f)->IsActive());
}

}  // namespace
}  // namespace engine
