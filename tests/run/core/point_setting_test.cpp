/*
 * Checks how the point table is loaded from its JSON asset and how rows are looked up by type.
 * Most tests switch to a pack of their own and write the asset before the first Instance() call,
 * since that call loads the table. Lookups go through an index built from the row list, and the
 * list itself is left as loaded. One test reads the shipped table instead.
 */
#include "run/core/point_setting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings_pack.h"

namespace run_core_test {
namespace {

class PointSettingTest : public SettingsPackTest {};

TEST_F(PointSettingTest, LookupsByType) {
  UsePack();
  Write("Setting/PointSetting.asset", R"({"type": "PointSetting", "pointItem": [
    {"type": 1, "disName": "Note", "prefab": "Point/Note", "score": 10},
    {"type": 3, "disName": "Wall", "prefab": "Point/Wall", "damge": 1, "hapticType": "Heavy"},
    {"type": 1, "disName": "Big note", "prefab": "Point/BigNote", "score": 30},
    {"type": 7, "disName": "Marker"}]})");
  PointSetting* table = PointSetting::Instance();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  struct Case {
    int type;
    const char* label;               // null: no row
    // Two kinds of absence are kept apart: nullopt means the type has no row, while an empty
    // string means the row exists but names no template.
    std::optional<std::string> obj;  // GetObj
  };
  const Case cases[] = {
      {1, "[1] Big note", "Point/BigNote"},  // the later row of a type wins
      {3, "[3] Wall", "Point/Wall"},
      {7, "[7] Marker", ""},  // a row without a template:
                              // present, never placed
      {0, nullptr, std::nullopt},
      {-2, nullptr, std::nullopt},
      {2, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    PointSettingItem* item = table->GetItem(c.type);
    if (c.label) {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->DisName(), c.label);
    } else {
      EXPECT_EQ(item, nullptr);
    }
    EXPECT_EQ(table->GetObj(c.type), c.obj);
  }
  // Type 1 is listed twice, with scores 10 and 30. The lookup yields 30 from the later row, yet
  // all four rows stay in the list.
  EXPECT_EQ(table->GetItem(1)->score, 30);
  EXPECT_EQ(table->GetItem(3)->hapticType, HapticType::Heavy);
  EXPECT_EQ(table->pointItem.size(), 4u);  // the list itself keeps every row
}

TEST_F(PointSettingTest, RowDefaults) {
  UsePack();
  Write("Setting/PointSetting.asset", R"({"type": "PointSetting", "pointItem": [{"type": 5}]})");
  const PointSettingItem* item = PointSetting::Instance()->GetItem(5);
  ASSERT_NE(item, nullptr);
  // The prefix and its trailing space are kept even when the display name is empty.
  EXPECT_EQ(item->DisName(), "[5] ");
  EXPECT_EQ(item->cacheCount, 1);
  EXPECT_EQ(item->prefab, "");
  EXPECT_EQ(item->boomAudio, nullptr);
  EXPECT_EQ(item->PlayEffect, -1);
  EXPECT_FALSE(item->DelOnBoom);
  EXPECT_EQ(item->coin, 0);
  EXPECT_EQ(item->score, 0);
  EXPECT_EQ(item->offset1, 0.5f);
  EXPECT_EQ(item->offset2, 1.0f);
  EXPECT_EQ(item->hapticType, HapticType::None);
  EXPECT_TRUE(item->SameLineOnlyOnce);
  EXPECT_EQ(item->damge, 0);
  EXPECT_EQ(item->BoomTimeOffset, 0);
  EXPECT_FALSE(item->hitOnInvincible);
  EXPECT_EQ(item->hitAnimation.playMode, AnimatorPlayMode::eNone);
  EXPECT_EQ(item->HitPlayEffect, -1);
  EXPECT_EQ(PointSetting::Instance()->ArrowObject, nullptr);
}

TEST_F(PointSettingTest, RefillFollowsTheListAgain) {
  UsePack();
  Write("Setting/PointSetting.asset",
        R"({"type": "PointSetting", "pointItem": [{"type": 1, "score": 10}]})");
  PointSetting* table = PointSetting::Instance();
  table->pointItem.clear();
  table->pointItem.push_back(PointSettingItem{});
  table->pointItem.back().type = 2;
  // The index does not have to follow edits to the list by itself, so it is refilled by hand.
  // Refilling must also drop old entries: type 1 disappears and type 2 is found.
  table->FillPointDic();
  EXPECT_EQ(table->GetItem(1), nullptr);
  ASSERT_NE(table->GetItem(2), nullptr);
}

TEST_F(PointSettingTest, ShippedTableLoadsCleanly) {
  // No pack is set up here, so this is the shipped asset.
  PointSetting* table = PointSetting::Instance();
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  EXPECT_EQ(log->Count(engine::LogType::Warning), 0);
  ASSERT_FALSE(table->pointItem.empty());
  for (const PointSettingItem& item : table->pointItem) {
    SCOPED_TRACE(item.DisName());
    ASSERT_NE(table->GetItem(item.type), nullptr);
    // The raw field is checked, because DisName() puts the type in front and would never be empty.
    EXPECT_FALSE(item.disName.empty());
  }
  // A score point and a damage point exist for the demo chart.
  ASSERT_NE(table->GetItem(1), nullptr);
  EXPECT_GT(table->GetItem(1)->score, 0);
  ASSERT_NE(table->GetItem(3), nullptr);
  EXPECT_GT(table->GetItem(3)->damge, 0);
}

TEST_F(PointSettingTest, MissingAssetGivesAnEmptyTable) {
  UsePack();
  // The pack holds no asset. Callers still get a usable table without rows, and the error goes to
  // the log.
  PointSetting* table = PointSetting::Instance();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(
      log->Contains(engine::LogType::Error, "no settings asset at \"Setting/PointSetting\""));
  EXPECT_EQ(table->GetItem(1), nullptr);
  EXPECT_EQ(table->GetObj(1), std::nullopt);
  // The empty table is kept for later calls, not replaced by a new one.
  EXPECT_EQ(PointSetting::Instance(), table);
}

}  // namespace
}  // namespace run_core_test
