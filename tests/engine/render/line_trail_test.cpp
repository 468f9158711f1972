/*
 * Reads points, widths, colours and bounds back from line and trail components after setting their
 * fields on a fresh object. The line test runs no frames, as its getters answer straight from the
 * fields. The trail tests move the object and then step the engine, because points are recorded
 * and aged as frames pass.
 */
#include <gtest/gtest.h>

#include "engine/math/math_test_util.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using mathtest::Near;

class LineTrailTest : public testing_support::EngineTest {};

TEST_F(LineTrailTest, LinePointsWidthsAndBounds) {
  auto* line = GameObject::New("Swing")->AddComponent<LineRenderer>();
  line->set_positionCount(3);
  line->SetPositions({{0, 0, 0}, {2, 4, 0}, {4, 0, 1}});
  line->SetPosition(1, {2, 6, 0});
  EXPECT_TRUE(Near(line->GetPosition(1), {2, 6, 0}));
  // Index 3 is one past the end of three points, so the call logs an error and the line does not
  // grow to fit it.
  line->SetPosition(3, {9, 9, 9});
  EXPECT_TRUE(log->Contains(LogType::Error, "out of bounds"));
  EXPECT_EQ(line->positionCount(), 3);

  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  line->widthMultiplier = 2.0f;
  // Halfway from 0.2 to 0.6 is 0.4, and the multiplier of 2 makes it 0.8.
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.8f);
  line->startColor = Color::red();
  line->endColor = Color::blue();
  EXPECT_TRUE(Near(line->ColorAt(0.5f), Color(0.5f, 0, 0.5f, 1)));

  // World-space points ignore the object's placement; local ones follow it.
  line->widthMultiplier = 0.0f;
  // With zero width the bounds are the extent of the points alone, so the maximum is exactly (4,
  // 6, 1), taken from the second and third points.
  line->transform()->set_position({100, 0, 0});
  EXPECT_TRUE(Near(line->bounds().max(), {4, 6, 1}));
  line->useWorldSpace = false;
  EXPECT_TRUE(Near(line->bounds().max(), {104, 6, 1}));
  line->set_positionCount(1);
  std::vector<Vector3> out;
  EXPECT_EQ(line->GetPositions(out), 1);
}

TEST_F(LineTrailTest, TrailRecordsMovementAndFadesInScaledTime) {
  GameObject* hero = GameObject::New("Hero");
  auto* trail = hero->AddComponent<TrailRenderer>();
  trail->time = 1.0f;
  trail->minVertexDistance = 0.5f;
  Time::set_timeScale(0.5f);
  // Moves 0.1 per frame: a point every 5 frames.
  for (int i = 1; i <= 30; ++i) {
    hero->transform()->set_position({0.1f * i, 0, 0});
    Step();
  }
  // 30 frames are 0.25 scaled seconds: nothing has faded yet.
  EXPECT_EQ(trail->positionCount(), 6);
  // Points land on frames 1, 6, 11, 16, 21 and 26, which makes six. The first has aged through the
  // 29 frames after it, each 1/60 s at half scale.
  EXPECT_TRUE(Near(trail->GetPosition(0), {0.1f, 0, 0}));
  EXPECT_NEAR(trail->GetPointAge(0), 29 * 0.5f / 60.0f, 1e-4f);

  // Standing still adds nothing; after one more scaled second every point has faded.
  RunFor(2.05);
  // At half scale 2.05 seconds are 1.025 scaled ones, just past the lifetime of 1.
  EXPECT_EQ(trail->positionCount(), 0);

  hero->transform()->set_position({5, 0, 0});
  Step();
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = false;
  hero->transform()->set_position({9, 0, 0});
  Step();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(LineTrailTest, AutodestructTrailRemovesItsObjectOnceFaded) {
  GameObject* go = GameObject::New("Spark");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.1f;
  trail->autodestruct = true;
  // The raw pointers must not be used once the object is gone, so its end is read through this
  // reference.
  Ref<GameObject> ref(go);
  Step();
  go->transform()->set_position({1, 0, 0});
  Step();
  EXPECT_EQ(trail->positionCount(), 2);
  RunFor(0.5);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine
