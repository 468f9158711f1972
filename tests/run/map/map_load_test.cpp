#include <gtest/gtest.h>

#include <limits>

#include "map_fixture.h"

namespace map_test {
namespace {

class MapLoadTest : public MapTest {};

TEST_F(MapLoadTest, SettingTableKeysRowsByMapIdAndKeepsTheFirstOfARepeatedId) {
  MapCore::_LoadMapSetting(
      "MapID,name,color,variableLength,length,unitlength,prefab\n"
      "1,A,,True,0,2.5,Map/Road/Plain\n"
      "2,B,,False,800,0,Map/Road/Dynamic\n"
      "1,Again,,True,0,0,Map/Road/Bare\n");
  ASSERT_TRUE(MapCore::setting());
  EXPECT_EQ(MapCore::setting()->size(), 3u);
  MapSettingItemPtr one = MapCore::_GetMapSetting(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->name, "A");
  EXPECT_TRUE(one->variableLength);
  EXPECT_FLOAT_EQ(one->unitlength, 2.5f);
  MapSettingItemPtr two = MapCore::_GetMapSetting(2);
  ASSERT_TRUE(two);
  EXPECT_FALSE(two->variableLength);
  EXPECT_EQ(two->length, 800);
  EXPECT_EQ(two->prefab, "Map/Road/Dynamic");
  EXPECT_EQ(MapCore::_GetMapSetting(3), nullptr);
  EXPECT_EQ(Errors("repeats MapID 1"), 1);

  MapCore::_LoadMapSetting("");
  ASSERT_TRUE(MapCore::setting());
  EXPECT_TRUE(MapCore::setting()->empty());
  EXPECT_EQ(MapCore::_GetMapSetting(1), nullptr);
}

TEST_F(MapLoadTest, NoSettingIsLookedUpBeforeATableIsLoaded) {
  RestartWorld();
  EXPECT_FALSE(MapCore::_HasSetting());
  EXPECT_EQ(MapCore::_GetMapSetting(1), nullptr);
  EXPECT_FALSE(MapCore::mapItems());
  EXPECT_FLOAT_EQ(MapCore::GetYChange(100), 0);
}

TEST_F(MapLoadTest, SegmentsAreSortedByEndTimeAndTheLastCarriesTheFinish) {
  MapCore::_LoadMap(MapText({"1,6000,9000,0", "1,0,3000,0", "2,3000,6000,0", "1,9000,9000,0"}));
  ASSERT_TRUE(MapCore::mapItems());
  std::vector<int> ends, finishing;
  for (const MapItemPtr& item : *MapCore::mapItems()) {
    ends.push_back(item->endTime);
    finishing.push_back(item->finishingLine);
  }
  EXPECT_EQ(ends, (std::vector<int>{3000, 6000, 9000, 9000}));
  // Of two segments with the largest end time, the one met first is the last.
  EXPECT_EQ(finishing, (std::vector<int>{0, 0, 1, 0}));
}

// unitMs = |trunc(cos 45 x unitlength / speed x 1000)|; the lead covers delay x 1000 + 200 ms
// in whole units, one more than fits.
TEST_F(MapLoadTest, TheFirstSegmentReachesBackWholeRoadUnitsBeforeTheRunsStart) {
  struct Case {
    const char* name;
    Lines rows;
    float speed;
    int firstStart;  // the earliest segment's start after the load
  };
  const Case cases[] = {
      // 707 ms a unit; 5200 div 707 = 7, so 8 units.
      {"lead", {"3,0,4000,0", "1,4000,8000,0"}, 10, -8 * 707},
      // A slower start: 1414 ms a unit, 3 + 1 units.
      {"slow start", {"1,4000,8000,0", "3,0,4000,0"}, 5, -4 * 1414},
      // Speeds below 1 count as 1: 7071 ms a unit, one unit.
      {"speed floor", {"3,0,4000,0"}, 0.5f, -7071},
      // A unit length of 0 leaves the start alone.
      {"no unit", {"1,0,4000,0", "3,4000,8000,0"}, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSetting::Instance()->MoveSpeed = c.speed;
    MapCore::_LoadMap(MapText(c.rows));
    int earliest = 1 << 30;
    for (const MapItemPtr& item : *MapCore::mapItems())
      earliest = std::min(earliest, item->startTime);
    EXPECT_EQ(earliest, c.firstStart);
  }
}

// A broken table gives no lead or a start clamped at the end of an int, never a wrapped one.
TEST_F(MapLoadTest, OutOfRangeUnitLengthsAndStartsStayInRange) {
  MapCore::_LoadMapSetting(std::string(kSettingTable) + "8,Long,,True,0,1e30,Map/Road/Plain\n");
  GameSetting::Instance()->MoveSpeed = 10;
  struct Case {
    const char* row;
    int firstStart;
    int errors;  // "the unit length ... is out of range"
  };
  const Case cases[] = {
      {"8,0,4000,0", 0, 1},
      {"3,-2147483000,4000,0", std::numeric_limits<int>::min(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    engineLog().Clear();
    MapCore::_LoadMap(MapText({c.row}));
    EXPECT_EQ(Segment(0).startTime, c.firstStart);
    EXPECT_EQ(Errors("Map setting 8: the unit length"), c.errors);
  }
}

TEST_F(MapLoadTest, AOneSegmentMapIsBothLoweredAndFinishing) {
  MapCore::_LoadMap(MapText({"3,0,4000,2"}));
  ASSERT_EQ(MapCore::mapItems()->size(), 1u);
  EXPECT_EQ(Segment(0).startTime, -8 * 707);
  EXPECT_TRUE(Segment(0).finishingLine);
  // The height table keeps the start as read.
  ASSERT_EQ(MapCore::yChangeCache()->size(), 1u);
  EXPECT_FLOAT_EQ(MapCore::yChangeCache()->at(0).first, 0);
}

TEST_F(MapLoadTest, AFirstSegmentWithoutSettingIsLoggedAndNotLowered) {
  MapCore::_LoadMap(MapText({"42,0,4000,0"}));
  EXPECT_EQ(Segment(0).startTime, 0);
  EXPECT_EQ(Errors("获取不到指定ID的地图设置:42"), 1);
}

TEST_F(MapLoadTest, EmptyOrHeaderOnlyMapsGiveAnEmptySegmentList) {
  for (const char* text :
       {"", "MapID,startTime,endTime,yChange", "MapID,startTime,endTime,yChange\n"}) {
    MapCore::_LoadMap(text);
    ASSERT_TRUE(MapCore::mapItems());
    EXPECT_TRUE(MapCore::mapItems()->empty());
    ASSERT_TRUE(MapCore::yChangeCache());
    EXPECT_TRUE(MapCore::yChangeCache()->empty());
  }
}

// Heights accumulate over the segments with a step, from each step's start time; a distance
// up to 0.001 before a step's z already has it. Base speed 10: z = 10 x seconds.
TEST_F(MapLoadTest, HeightTableAccumulatesStepsFromTheirStartDistance) {
  MapCore::_LoadMap(MapText({"1,2000,3000,0.5", "1,0,2000,0", "1,3000,5000,-2", "1,5000,9000,0"}));
  ASSERT_EQ(MapCore::yChangeCache()->size(), 2u);
  EXPECT_FLOAT_EQ(MapCore::yChangeCache()->at(0).first, 2);
  EXPECT_FLOAT_EQ(MapCore::yChangeCache()->at(0).second, 0.5f);
  EXPECT_FLOAT_EQ(MapCore::yChangeCache()->at(1).first, 3);
  EXPECT_FLOAT_EQ(MapCore::yChangeCache()->at(1).second, -1.5f);
  struct Case {
    float z;
    float height;
  };
  const Case cases[] = {{-50, 0},   {0, 0},        {19.99f, 0}, {19.9995f, 0.5f},
                        {20, 0.5f}, {29.9f, 0.5f}, {30, -1.5f}, {500, -1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_FLOAT_EQ(MapCore::GetYChange(c.z), c.height);
  }
  // The run core's road height goes through the map.
  EXPECT_FLOAT_EQ(GameCore::ZToYPos(40), -1.5f - 40);
}

TEST_F(MapLoadTest, HeightLookupFollowsTheSpeedTableOfTheRun) {
  MapCore::_LoadMap(MapText({"1,0,2000,0", "1,2000,3000,1"}));
  EXPECT_FLOAT_EQ(MapCore::GetYChange(25), 1);  // the step at z 20
  // From 1 s on the road runs at 30: the step moves to z 10 + 30 = 40.
  GameCore::speedChange().Add(1, 30, 10);
  EXPECT_FLOAT_EQ(MapCore::GetYChange(25), 0);
  EXPECT_FLOAT_EQ(MapCore::GetYChange(40), 1);
  GameCore::speedChange().Reset();
}

TEST_F(MapLoadTest, EditorTablesWriteBackAndClampEditedSegments) {
  MapItem item;
  item.MapID = 1;
  item.startTime = 100;
  item.endTime = 900;
  item.yChange = -1.5f;
  const std::string text = MapCore::_SaveMap({item});
  MapCore::_LoadMap(text);
  ASSERT_EQ(MapCore::mapItems()->size(), 1u);
  EXPECT_EQ(Segment(0).startTime, 100);
  EXPECT_EQ(Segment(0).endTime, 900);
  EXPECT_FLOAT_EQ(Segment(0).yChange, -1.5f);

  EXPECT_EQ(MapCore::_GetMapIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(MapCore::_GetGUIContent().front(), "Plain");

  MapItem edited;
  edited.MapID = kPlain;
  edited.tempStartTime = 7000;
  edited.tempEndTime = 100;
  MapCore::_ClampItem(edited, true, 5000);
  EXPECT_EQ(edited.tempStartTime, 5000);
  EXPECT_EQ(edited.tempEndTime, 5001);
  edited.MapID = kFixed;
  edited.startTime = -20;
  edited.endTime = 99999;
  MapCore::_ClampItem(edited, false, 0);
  EXPECT_EQ(edited.startTime, 0);
  EXPECT_EQ(edited.endTime, 1500);
}

}  // namespace
}  // namespace map_test
