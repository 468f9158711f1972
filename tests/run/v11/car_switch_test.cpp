#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/data/h_save.h"
#include "rules_fixture.h"
#include "progression/collection/car_setting.h"
#include "run/core/game_core.h"

namespace run_v11_test {
namespace {

// The shipped car catalog with speeds apart from the run settings' 10: car 0 runs at 30, car 1
// at 34, car 2 at 38.
class CarSwitchTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    CarSetting* cars = CarSetting::Instance();
    ASSERT_NE(cars, nullptr);
    for (CarSettingItem& row : cars->settingItems) row.Speed = 30 + 4 * row.index;
  }
  void ChooseCar(int car) { HSave::SaveInt("DefaultCar", car, HSave::SaveType::eGameInfo); }
  const Point& RowAt(int ms) const {
    for (const Point& p : core->points)
      if (p.StartTime == ms) return p;
    ADD_FAILURE() << "no row at " << ms;
    return core->points.front();
  }
};

// Three car switches (the second without a car of its own: car 0) around a plain row and a
// "CS_" speed change.
constexpr const char* kSwitches =
    "256,,1000,0,,,-2,!BS_2\n"
    "256,,1500,0,,,1,\n"
    "256,,2000,0,,,-2,\n"
    "256,,3000,0,,,1,CS_2\n"
    "256,,4000,0,,,-2,!BS_1\n";

TEST_F(CarSwitchTest, ChartSwitchesSetTheBaseSpeedFromEachSwitchOn) {
  UseChart(kSwitches);
  Prepare(song);
  EXPECT_EQ(RowAt(1000).V11_ToTarget, 2);
  EXPECT_EQ(RowAt(2000).V11_ToTarget, 0);
  EXPECT_EQ(RowAt(4000).V11_ToTarget, 1);
  const auto& table = GameCore_V11::switchAnimatorTimePoints();
  ASSERT_EQ(table.size(), 5u);
  EXPECT_FLOAT_EQ(table[0].t1, 1);
  EXPECT_FLOAT_EQ(table[0].t3, 38);
  EXPECT_FLOAT_EQ(table[1].t3, 30);
  EXPECT_EQ(table[3].t1, std::numeric_limits<float>::max());  // free

  struct Case {
    float t;
    float base;  // GetBaseSpeed
    int car;     // TimeToSwitchCar
    float move;  // the run core's speed
  };
  // A switch applies strictly after its time; the "CS_" row doubles the base speed there.
  for (const Case c :
       {Case{-5, 10, -1, 10}, Case{0.5f, 10, -1, 10}, Case{1, 10, -1, 10}, Case{1.2f, 38, 2, 38},
        Case{2.5f, 30, 0, 30}, Case{3.5f, 30, 0, 60}, Case{5, 34, 1, 34}}) {
    SCOPED_TRACE(c.t);
    EXPECT_FLOAT_EQ(GameCore::GetBaseSpeed(c.t), c.base);
    EXPECT_EQ(GameCore_V11::TimeToSwitchCar(c.t), c.car);
    EXPECT_FLOAT_EQ(GameCore::GetMoveSpeed(c.t), c.move);
  }
  // The road: 10 units/s to 1 s, 38 to 2 s, 30 to 3 s, 60 to 4 s, then 34.
  EXPECT_FLOAT_EQ(GameCore::TimeToZpos(4.5f), 10 + 38 + 30 + 60 + 17);
}

TEST_F(CarSwitchTest, AChosenCarDiscardsEverySwitchAndRunsTheWholeSong) {
  ChooseCar(1);
  UseChart(kSwitches);
  Prepare(song);
  for (int ms : {1000, 2000, 4000}) EXPECT_TRUE(RowAt(ms).discard) << ms;
  EXPECT_FALSE(RowAt(3000).discard);
  ASSERT_EQ(GameCore::speedChange().used(), 1);  // only the "CS_" change
  for (float t : {-5.0f, 0.5f, 2.5f, 10.0f}) {
    SCOPED_TRACE(t);
    EXPECT_FLOAT_EQ(GameCore::GetBaseSpeed(t), 34);
    EXPECT_EQ(GameCore_V11::TimeToSwitchCar(t), -1);
  }
  EXPECT_FLOAT_EQ(GameCore::GetMoveSpeed(3.5f), 68);
  EXPECT_FLOAT_EQ(GameCore::TimeToZpos(2), 68);
}

TEST_F(CarSwitchTest, ASixthSwitchIsASpeedChangeWithoutACar) {
  std::string rows;
  for (int i = 1; i <= 6; ++i)
    rows += "256,," + std::to_string(i * 1000) + ",0,,,-2,!BS_" + std::to_string(i % 3) + "\n";
  UseChart(rows);
  Prepare(song);
  const auto& table = GameCore_V11::switchAnimatorTimePoints();
  ASSERT_EQ(table.size(), 5u);
  for (size_t i = 0; i < table.size(); ++i) EXPECT_FLOAT_EQ(table[i].t1, float(i + 1)) << i;
  EXPECT_EQ(RowAt(5000).V11_ToTarget, 2);
  EXPECT_EQ(RowAt(6000).V11_ToTarget, 0);  // untouched
  EXPECT_FALSE(RowAt(6000).discard);
  ASSERT_EQ(GameCore::speedChange().used(), 6);
  // The sixth row keeps the fifth switch's car: car 2.
  EXPECT_FLOAT_EQ(GameCore::speedChange().slots()[5].t2, 38);
  EXPECT_EQ(GameCore_V11::TimeToSwitchCar(7), 2);
}

TEST_F(CarSwitchTest, CarsMissingFromTheCatalogRunAtTheRunSettingsSpeed) {
  UseChart("256,,1000,0,,,-2,!BS_9\n256,,2000,0,,,-2,!BS_x\n");
  Prepare(song);
  EXPECT_TRUE(EngineTest::log->Contains(engine::LogType::Error, "获取不到对应索引的Car:9"));
  EXPECT_FLOAT_EQ(GameCore::GetBaseSpeed(1.5f), 10);
  EXPECT_EQ(GameCore_V11::TimeToSwitchCar(2.5f), 0);  // an unreadable car is car 0
  EXPECT_FLOAT_EQ(GameCore::GetBaseSpeed(2.5f), 30);

  ChooseCar(7);
  Prepare(song);
  EXPECT_TRUE(EngineTest::log->Contains(engine::LogType::Error, "获取不到对应索引的Car:7"));
  EXPECT_FLOAT_EQ(GameCore::GetBaseSpeed(3), 10);
}

TEST_F(CarSwitchTest, WithoutARunningSongTheBaseSpeedIsTheRunSettingsOne) {
  ChooseCar(2);
  EXPECT_EQ(GameCore::BaseSpeedCallback()(4), 10);
  UseChart(kSwitches);
  Prepare(song);
  EXPECT_FLOAT_EQ(GameCore::GetBaseSpeed(4), 38);
  core->set_currentAuidoItem(nullptr);
  EXPECT_FLOAT_EQ(GameCore::GetBaseSpeed(4), 10);
}

}  // namespace
}  // namespace run_v11_test
