/*
 * Checks how event keys in a chart bend the road and everything placed on it. Marks such as
 * "RCW_StartY_2" and "RCW_EndY" bound a section; reading the chart writes its size and its
 * distance from the current z to the kit, and its length to `bendEndOffsetSize`. Y marks bend up
 * and down and land in the x component of these vectors, X marks bend left and right and land in
 * y. `TransformPosition` and `TransformRotation` then apply the bend, and `PlayY` scrolls a
 * section past and brings in the next. With the road closed the kit's own bend holds instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "curve_fixture.h"
#include "engine/math/vector4.h"
#include "engine/render/shader.h"

namespace curve_test {
namespace {

using engine::Vector3;

class RoadCurveTest : public CurveTest {
 protected:
  // Prepares a run of a song whose chart holds the marks; the chart is read while the clock
  // stands at `songSeconds`.
  void ReadChart(const std::vector<std::pair<int, std::string>>& rows, float songSeconds) {
    // Song time is `realTimer` less the start delay, so adding the delay puts the clock at
    // `songSeconds`. It has to be set before Prepare, because offsets are measured from the z of
    // the moment the chart is read.
    core->realTimer = songSeconds + GameSetting::Instance()->GameStartDelayTime;
    Prepare(MakeSong("Curves", Chart(rows), 30));
  }
};

TEST_F(RoadCurveTest, AnUpDownMarkBendsThePositionsOfItsSectionAndTheSecondSectionIsNeverApplied) {
  // Up-down size 2 from 10 s to 12 s, then a second section that the run never reaches.
  ReadChart(
      {{10000, "RCW_StartY_2"}, {12000, "RCW_EndY"}, {15000, "RCW_StartY_5"}, {16000, "RCW_EndY"}},
      0);
  EXPECT_FLOAT_EQ(kit->bendSize.x, 2);
  EXPECT_FLOAT_EQ(kit->bendOffset.x, GameCore::TimeToZpos(10) - GameCore::TimeToZpos(0));  // 100
  EXPECT_FLOAT_EQ(road->bendEndOffsetSize.x,
                  GameCore::TimeToZpos(12) - GameCore::TimeToZpos(10));  // 20
  // Two of the four marks, one start and one end, are used up, so the index points at the start of
  // the second section.
  EXPECT_EQ(road->upDownIndex, 2);
  EXPECT_TRUE(road->playedY);
  EXPECT_EQ(engine::Shader::GetGlobalVector(engine::CurvedWorld::kBendAxisName),
            engine::Vector4(2, 0, 0, 0));
  EXPECT_EQ(engine::Shader::GetGlobalVector(engine::CurvedWorld::kBendOffsetName),
            engine::Vector4(100, 0, 0, 0));

  struct Case {
    const char* name;
    float z, rise;
  };
  // Inside the section the rise is a parabola. Past it the road goes on in a straight line: 2 x
  // 20^2 = 800 at the end, plus 80 for each of the 10 units beyond, gives 1600 thousandths. The
  // end itself is a case of its own, with no rise.
  const Case cases[] = {
      {"before the section", 50, 0},
      {"at its start", 100, 0},
      {"inside: 0.001 x 2 x 10^2", 110, 0.2f},
      {"exactly at its end: no bend", 120, 0},
      {"past its end: 0.001 x (2 x 20^2 + 2^2 x 20 x 10)", 130, 1.6f},
  };
  for (const Case& c : cases) {
    const Vector3 p = road->TransformPosition(Vector3(1.5f, 2, c.z));
    EXPECT_FLOAT_EQ(p.x, 1.5f) << c.name;
    EXPECT_NEAR(p.y, 2 + c.rise, 1e-5f) << c.name;
    EXPECT_FLOAT_EQ(p.z, c.z) << c.name;
  }
  // The drawn road ends its section at the same place.
  EXPECT_FLOAT_EQ(kit->bendLength.x, 20);
  // The kit computes the same 1.6 from its own `bendLength`, so what is drawn and what is placed
  // on the road agree.
  EXPECT_NEAR(kit->TransformPosition(Vector3(0, 0, 130)).y, 1.6f, 1e-5f);
  EXPECT_EQ(Errors(""), 0);
}

TEST_F(RoadCurveTest,
       ALeftRightMarkWithoutAnEndBendsLeftWithoutEndAndOffsetsCountFromTheReadingTime) {
  // Read as the run is prepared, at song time -5 s (z -50).
  ReadChart({{11000, "RCW_StartX_-1.5"}}, -5);
  EXPECT_FLOAT_EQ(kit->bendSize.y, -1.5f);
  // The mark lies at 11 s, z 110, and the reader stands at z -50, so the bend begins 160 units
  // ahead.
  EXPECT_FLOAT_EQ(kit->bendOffset.y, 110 + 50);
  EXPECT_FLOAT_EQ(road->bendEndOffsetSize.y, RoadCWController::kOpenSectionLength);
  EXPECT_FALSE(road->playedY);  // no up-down mark: that axis is left alone
  EXPECT_TRUE(road->playedX);
  // -(-1.5) x 20^2 thousandths: to the right.
  EXPECT_NEAR(road->TransformPosition(Vector3(0, 0, 180)).x, 0.6f, 1e-5f);
  // A pivot moves the bend with it.
  engine::GameObject* pivot = engine::GameObject::New("Pivot");
  // With the pivot at z 40 the bend begins at 40 + 160 = 200. z 220 is again 20 units into it and
  // gives the same 0.6.
  pivot->transform()->set_position(Vector3(0, 0, 40));
  kit->pivotPoint = pivot->transform();
  EXPECT_NEAR(road->TransformPosition(Vector3(0, 0, 220)).x, 0.6f, 1e-5f);
  EXPECT_EQ(Errors(""), 0);
}

TEST_F(RoadCurveTest, TheRotationLooksAlongTheBentRoad) {
  ReadChart({{0, "RCW_StartY_10"}, {20000, "RCW_EndY"}}, 0);
  const engine::Quaternion q =
      road->TransformRotation(Vector3(0, 0, 50), Vector3::forward(), Vector3::right());
  const Vector3 forward = q * Vector3::forward();
  // The slope is taken to the point one unit ahead, not as the exact tangent: heights of 25 and
  // 26.01 give 1.01, while the tangent at 50 would be 1.0, well outside the tolerance.
  const float rise =
      road->TransformPosition(Vector3(0, 0, 51)).y - road->TransformPosition(Vector3(0, 0, 50)).y;
  EXPECT_NEAR(forward.y / forward.z, rise, 1e-4f);
  // For a road rising by `rise` per unit, the up vector keeps the cosine of the slope angle as its
  // height, about 0.704 here.
  EXPECT_NEAR((q * Vector3::up()).y, 1 / std::sqrt(1 + rise * rise), 1e-4f);
}

TEST_F(RoadCurveTest, MarksThatCannotBeReadLeaveTheRoadStraight) {
  struct Case {
    const char* name;
    std::vector<Point> marks;
    const char* error;  // logged once
  };
  // In the second case the left-right mark is readable, but the bad up-down mark makes the whole
  // chart count as unread, so its size 1 is not applied either.
  const Case cases[] = {
      {"a start mark without a size", {Mark(1000, "RCW_StartY")}, "解析出错:"},
      {"a size that is no number",
       {Mark(1000, "RCW_StartX_1"), Mark(2000, "RCW_StartY_abc")},
       "解析出错:"},
  };
  for (const Case& c : cases) {
    // Values other than zero show that the old bends are wiped even when reading fails, while
    // `bendEndOffsetSize` keeps what it had.
    kit->SetBendUpDownSize(3);  // what the last song left
    kit->SetBendLeftRightOffset(7);
    road->bendEndOffsetSize = engine::Vector2(42, 43);
    // The log keeps the errors of earlier cases, so the count is taken as a difference.
    const int before = Errors(c.error);
    std::vector<Point> rows = c.marks;
    road->StartMap(rows);
    EXPECT_EQ(Errors(c.error) - before, 1) << c.name;
    EXPECT_EQ(kit->bendSize, Vector3(0, 0, 0)) << c.name;
    EXPECT_EQ(kit->bendOffset, Vector3(0, 0, 0)) << c.name;
    EXPECT_EQ(road->bendEndOffsetSize, engine::Vector2(42, 43)) << c.name;  // no section applied
    EXPECT_EQ(road->TransformPosition(Vector3(1, 2, 500)), Vector3(1, 2, 500)) << c.name;
  }
}

TEST_F(RoadCurveTest, MarksAreChosenByTheirSecondWordAndAStartAfterAStartBendsWithoutEnd) {
  struct Case {
    const char* name;
    std::vector<Point> marks;
    Vector3 size;
    engine::Vector2 length;
    int errors, bangErrors;  // "Error" alone, "Error!"
  };
  const float open = RoadCWController::kOpenSectionLength;
  const float none = RoadCWController::kNoMarksSectionLength;
  // Sizes are given as up-down, left-right. A start after a start keeps the first size and an open
  // length, even if an end follows. In the last case the left-right section runs from 1 s to 2 s,
  // 10 units, and the up-down one from 1.5 s to 4 s, 25 units.
  const Case cases[] = {
      {"no marks", {Mark(1000, "Coin"), Mark(2000, "")}, {0, 0, 0}, {none, none}, 0, 0},
      {"keys that are no marks",
       {Mark(1000, "RCW"), Mark(1000, "RCW_Bend_3"), Mark(1000, "xRCW_StartY_3")},
       {0, 0, 0},
       {none, none},
       0,
       0},
      {"an up-down start after a start",
       {Mark(1000, "RCW_StartY_1"), Mark(2000, "RCW_StartY_2"), Mark(3000, "RCW_EndY")},
       {1, 0, 0},
       {open, 0},
       1,
       0},
      {"a left-right start after a start",
       {Mark(1000, "RCW_StartX_4"), Mark(2000, "RCW_StartX_2")},
       {0, 4, 0},
       {0, open},
       0,
       1},
      {"both axes, each with its end",
       {Mark(1000, "RCW_StartX_0.5"), Mark(1500, "RCW_StartY_-2"), Mark(2000, "RCW_EndX"),
        Mark(4000, "RCW_EndY")},
       {-2, 0.5f, 0},
       {25, 10},
       0,
       0},
  };
  for (const Case& c : cases) {
    // Zeroed so that an axis without marks shows as 0 when the other axis has some. With no marks
    // on either axis both get `kNoMarksSectionLength`.
    road->bendEndOffsetSize = engine::Vector2(0, 0);
    // "Error!" also contains "Error", so its count is taken off to get the messages of the up-down
    // axis alone; the left-right axis logs the one with the mark.
    const int errors = Errors("Error") - Errors("Error!");
    const int bangErrors = Errors("Error!");
    std::vector<Point> rows = c.marks;
    road->StartMap(rows);
    EXPECT_EQ(kit->bendSize, c.size) << c.name;
    EXPECT_EQ(road->bendEndOffsetSize, c.length) << c.name;
    EXPECT_EQ(Errors("Error") - Errors("Error!") - errors, c.errors) << c.name;
    EXPECT_EQ(Errors("Error!") - bangErrors, c.bangErrors) << c.name;
  }
}

TEST_F(RoadCurveTest, WhenClosedTheMarksAreIgnoredAndTheTransformsAreTheKitsOwn) {
  road->Open = false;
  // Set before the chart is read, so a bend written or wiped by the reading would show.
  kit->SetBendUpDownSize(1);
  kit->SetBendLeftRightSize(0.5f);
  kit->SetBendUpDownOffset(10);
  ReadChart({{1000, "RCW_StartY_4"}, {2000, "RCW_EndY"}}, 0);
  EXPECT_EQ(kit->bendSize, Vector3(1, 0.5f, 0));
  EXPECT_TRUE(road->upDownPoint.empty());
  for (float z : {5.0f, 20.0f, 1000.0f}) {
    const Vector3 p(1, 2, z);
    EXPECT_EQ(road->TransformPosition(p), kit->TransformPosition(p)) << z;
    // Rotations are compared by the angle between them.
    EXPECT_LT(
        engine::Quaternion::Angle(road->TransformRotation(p, Vector3::forward(), Vector3::right()),
                                  kit->TransformRotation(p, Vector3::forward(), Vector3::right())),
        1e-3f)
        << z;
  }
  // The kit's offset of 10 starts the bend there, so z 30 is 20 units into it.
  EXPECT_NEAR(road->TransformPosition(Vector3(0, 0, 30)).y, 0.001f * 20 * 20, 1e-6f);
}

TEST_F(RoadCurveTest, ScrollingASectionEatsTheOffsetThenTheLengthThenAppliesTheNextSection) {
  // Sections of 10 units at 1 s and 4 s; the first read at song time 0 (offset 10).
  song = MakeSong(
      "Scroll",
      Chart(
          {{1000, "RCW_StartY_1"}, {2000, "RCW_EndY"}, {4000, "RCW_StartY_3"}, {5000, "RCW_EndY"}}),
      30);
  // Song time 0 puts the first mark 10 units ahead. Left at the start of the delay, the clock
  // would put it 60 units away.
  core->realTimer = GameSetting::Instance()->GameStartDelayTime;
  PrepareAndStart();
  ASSERT_FLOAT_EQ(kit->bendOffset.x, 10);
  // 10 units a second over frames of 0.125 s: 1.25 units a step.
  for (int i = 0; i < 8; ++i) road->PlayY();  // 8 frames of play
  EXPECT_FLOAT_EQ(kit->bendOffset.x, 0);
  EXPECT_FALSE(road->endOffsetPlayedY);  // noticed on the next step
  // The ninth step finds the offset used up and takes its 1.25 from the section's length instead.
  road->PlayY();
  EXPECT_TRUE(road->endOffsetPlayedY);
  EXPECT_FLOAT_EQ(road->bendEndOffsetSize.x, 10 - 1.25f);
  // Seven more steps take the remaining 8.75. Unlike the offset, the used-up length is acted on in
  // the same step: the second section's size 3 and full length of 10 are in place right after it.
  for (int i = 0; i < 7; ++i) road->PlayY();
  EXPECT_FLOAT_EQ(kit->bendSize.x, 3);  // the next section
  EXPECT_FLOAT_EQ(road->bendEndOffsetSize.x, 10);
  EXPECT_TRUE(road->playedY);
}

}  // namespace
}  // namespace curve_test
