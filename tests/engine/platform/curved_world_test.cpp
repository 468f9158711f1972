/*
 * Tests the bending of the world in two layers. WorldBend is plain arithmetic and is checked
 * against hand-worked numbers for one axis, for a position and for a rotation. CurvedWorld is the
 * component on top: it publishes its sizes and offsets as global shader vectors, one controller at
 * a time is current, and a pivot object can move the place the bend starts from.
 */
#include "engine/platform/curved_world.h"

#include <gtest/gtest.h>

#include "engine/math/vector4.h"
#include "engine/platform/world_bend.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Gives the component tests a running engine; the WorldBend tests need none and use plain TEST.
class CurvedWorldTest : public testing_support::EngineTest {};

TEST(WorldBendTerm, QuadraticInsideTheSectionStraightAfterItAndNothingAtItsEnd) {
  struct Case {
    const char* name;
    float z, size, offset, length, want;
  };
  // With d = z - offset, the term is size x d squared while d is between 0 and the length. At z 35
  // and offset 10, d is 25, which is 5 past a length of 20: 2 x 400 for the section plus 4 x 20 x
  // 5 for the straight run gives 1200. At the end itself, d = 20, the result is 0.
  const Case cases[] = {
      {"before the offset", 5, 2, 10, 20, 0},
      {"at the offset", 10, 2, 10, 20, 0},
      {"inside: size x distance squared", 15, 2, 10, 20, 2 * 25},
      {"exactly at the end", 30, 2, 10, 20, 0},
      {"past the end: size x length squared plus size squared x length per unit", 35, 2, 10, 20,
       2 * 400 + 4 * 20 * 5},
      {"a negative size bends down, its continuation too", 35, -2, 10, 20, -2 * 400 - 4 * 20 * 5},
      {"a negative length: no quadratic part, a straight run the other way past its end", 15, 2, 10,
       -4, -4 * 4 * 9},
      {"no end: quadratic all the way", 1010, 3, 10, WorldBend::kNoEnd, 3 * 1000000},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(WorldBend::Term(c.z, c.size, c.offset, c.length), c.want) << c.name;
}

TEST(WorldBendPosition, BendsUpAndLeftInThousandthsFromThePivot) {
  WorldBend bend;
  // In size and offset alike, the first number is up-down and the second left-right.
  bend.size = {2, 1};
  bend.offset = {0, 10};
  bend.pivotZ = 100;
  const Vector3 p = bend.Position({1, 0.5f, 130});
  // z 130 is 30 past the pivot. The left-right offset of 10 leaves 20, so x moves by 0.4 to 0.6;
  // up-down has no offset and y rises by 1.8 to 2.3.
  EXPECT_FLOAT_EQ(p.x, 1 - 0.001f * 1 * 20 * 20);
  EXPECT_FLOAT_EQ(p.y, 0.5f + 0.001f * 2 * 30 * 30);
  EXPECT_FLOAT_EQ(p.z, 130);
  // Behind the pivot nothing moves.
  EXPECT_EQ(bend.Position({1, 2, 90}), Vector3(1, 2, 90));
}

TEST(WorldBendRotation, LooksAlongTheBentRoad) {
  WorldBend bend;
  // Without a bend the rotation must change nothing.
  EXPECT_LT(Quaternion::Angle(bend.Rotation({0, 0, 50}, Vector3::forward(), Vector3::right()),
                              Quaternion::identity()),
            0.01f);
  bend.size = {10, 0};  // up-down only: the road climbs ever more steeply
  const Quaternion q = bend.Rotation({0, 0, 50}, Vector3::forward(), Vector3::right());
  const Vector3 forward = q * Vector3::forward();
  // One unit forward from z 50 the road rises by 0.001 x 10 x (51^2 - 50^2).
  const float rise = 0.001f * 10 * (51 * 51 - 50 * 50);
  // The rise is 1.01, whereas the slope exactly at z 50 would be 1.0. The tolerance tells the two
  // apart, so the rotation has to look at the point one unit ahead.
  EXPECT_NEAR(forward.y / forward.z, rise, 1e-3f);
  EXPECT_NEAR((q * Vector3::right()).x, 1, 1e-4f);  // it does not turn sideways
}

TEST_F(CurvedWorldTest, SettersAndLateFieldWritesReachTheGlobalShaderVectors) {
  auto* kit = GameObject::New("CurvedWorld")->AddComponent<CurvedWorld>();
  EXPECT_EQ(CurvedWorld::Current(), kit);
  kit->SetBendUpDownSize(2);
  kit->SetBendLeftRightSize(-1);
  kit->SetBendUpDownOffset(30);
  kit->SetBendLeftRightOffset(5);
  // Checked without a frame in between: the setters publish at once.
  EXPECT_EQ(Shader::GetGlobalVector(CurvedWorld::kBendAxisName), Vector4(2, -1, 0, 0));
  EXPECT_EQ(Shader::GetGlobalVector(CurvedWorld::kBendOffsetName), Vector4(30, 5, 0, 0));
  kit->bendOffset.x = 12;  // written to the field, published by the end of the frame
  Step();
  EXPECT_EQ(Shader::GetGlobalVector(CurvedWorld::kBendOffsetName), Vector4(12, 5, 0, 0));
}

TEST_F(CurvedWorldTest, TheControllerEnabledLastIsCurrentAndItsPivotMovesTheBend) {
  auto* first = GameObject::New("First")->AddComponent<CurvedWorld>();
  auto* second = GameObject::New("Second")->AddComponent<CurvedWorld>();
  EXPECT_EQ(CurvedWorld::Current(), second);
  second->set_enabled(false);
  // The first controller is still enabled but does not take over; it has to be enabled anew, as
  // below.
  EXPECT_EQ(CurvedWorld::Current(), nullptr);
  first->set_enabled(false);
  first->set_enabled(true);
  EXPECT_EQ(CurvedWorld::Current(), first);

  first->SetBendUpDownSize(1);
  GameObject* pivot = GameObject::New("Pivot");
  pivot->transform()->set_position({0, 0, 40});
  // With no pivot the distance counts from z 0 and the rise is 2.5. The pivot at z 40 leaves 10
  // units and a rise of 0.1.
  EXPECT_FLOAT_EQ(first->TransformPosition({0, 0, 50}).y, 0.001f * 50 * 50);
  first->pivotPoint = pivot->transform();
  EXPECT_FLOAT_EQ(first->TransformPosition({0, 0, 50}).y, 0.001f * 10 * 10);
  Object::DestroyImmediate(pivot);  // a destroyed pivot is no pivot
  // Nothing here resets pivotPoint; the component itself must notice that the object is gone.
  EXPECT_FLOAT_EQ(first->TransformPosition({0, 0, 50}).y, 0.001f * 50 * 50);
}

}  // namespace
}  // namespace engine
