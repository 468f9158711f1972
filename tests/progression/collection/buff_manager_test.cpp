/*
 * Checks that the buff table can be searched by id after the start-up while buff values keep
 * reading zero. A test writes the table as JSON, runs BuffManager::Init as a coroutine and then
 * asks the manager's static functions. The last test works on a BuffSetting of its own, with no
 * start-up, to check the ids of new rows.
 */
#include "progression/collection/buff_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "gift_fixture.h"
#include "progression/collection/buff_setting.h"

namespace gifts_test {
namespace {

constexpr ValueAddType kKinds[] = {ValueAddType::eScore, ValueAddType::eCoin, ValueAddType::eCombo};

class BuffManagerTest : public GiftTest {
 protected:
  // Takes a JSON array as text. Call it before RunInit, which loads the file.
  void Buffs(const std::string& rows) {
    Write("Setting/BuffSetting.asset", R"({"type": "BuffSetting", "buffItems": )" + rows + "}");
  }
  // Runs Init; returns whether it ended in its first step (it should wait one frame).
  bool RunInit() {
    engine::Coroutine init = GameTools::StartToolCoroutine(BuffManager::Init());
    // Read before any frame has passed, so true would mean that Init finished without waiting.
    const bool endedAtOnce = init.IsDone();
    EXPECT_TRUE(world->RunUntil([&] { return init.IsDone(); }, 3, kDt));
    return endedAtOnce;
  }
  static void ExpectNoBuffValue() {
    for (ValueAddType kind : kKinds)
      EXPECT_EQ(BuffManager::GetBuffValue(kind), 0.0f) << static_cast<int>(kind);
    EXPECT_EQ(BuffManager::GetBuffValue(static_cast<ValueAddType>(0)), 0.0f);
  }
};

TEST_F(BuffManagerTest, RowsAreFoundByIdAndEveryValueReadsZero) {
  Buffs(R"([{"id": 7, "name": "Score", "addType": "eScore", "value": 25},
            {"id": 9, "name": "Coin", "addType": "eCoin", "value": 50},
            {"id": 7, "name": "Again", "addType": "eCombo", "value": 3},
            {"id": 12, "name": "Combo", "addType": 3, "value": 4}])");
  ExpectNoBuffValue();  // before the start-up as well
  EXPECT_FALSE(RunInit());
  ASSERT_NE(BuffManager::buffSetting(), nullptr);
  ASSERT_NE(BuffManager::GetBuff(7), nullptr);
  EXPECT_EQ(BuffManager::GetBuff(7)->name, "Score");  // the first of a repeated id
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "buff id 7 is repeated"));
  ASSERT_NE(BuffManager::GetBuff(12), nullptr);
  EXPECT_EQ(BuffManager::GetBuff(12)->addType, ValueAddType::eCombo);
  EXPECT_EQ(BuffManager::GetBuff(12)->value, 4.0f);
  EXPECT_EQ(BuffManager::GetBuff(8), nullptr);
  // Four rows with ids 7, 9, 7 and 12 leave three entries, as the repeat is not added.
  EXPECT_EQ(BuffManager::buffCache().size(), 3u);
  EXPECT_TRUE(BuffManager::buffValueDic().empty());
  ExpectNoBuffValue();

  // Id 7 is a known buff with value 25, so the empty map shows that nothing is added even for a
  // valid id.
  std::map<ValueAddType, float> skin;
  BuffManager::UpdateSkinBuff(skin, 7);
  EXPECT_TRUE(skin.empty());
  ExpectNoBuffValue();
}

TEST_F(BuffManagerTest, AMissingTableGivesNoBuffs) {
  // Init still has to wait and then finish without a table; lookups afterwards give null.
  EXPECT_FALSE(RunInit());
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Setting/BuffSetting"));
  EXPECT_EQ(BuffManager::buffSetting(), nullptr);
  EXPECT_TRUE(BuffManager::buffCache().empty());
  EXPECT_EQ(BuffManager::GetBuff(200000001), nullptr);
  ExpectNoBuffValue();
}

TEST_F(BuffManagerTest, ANewEditorRowTakesTheNextIdAboveTheBase) {
  // The next id is one above the highest, but at least 200000001. 199999999 lies below that base
  // and gives 200000001; a highest id of 200000009 gives 200000010, whatever the order of the rows
  // and without filling gaps.
  const std::vector<std::pair<std::vector<int>, int>> cases = {
      {{}, 200000001},
      {{1, 5, 199999999}, 200000001},
      {{200000004, 3, 200000009, 200000002}, 200000010},
  };
  BuffSetting setting;
  for (const auto& [ids, next] : cases) {
    setting.buffItems.clear();
    for (int id : ids) setting.buffItems.push_back({id, "", ValueAddType::eCoin, 1});
    const BuffItem row = setting.CustomAddFunction();
    EXPECT_EQ(row.id, next);
    EXPECT_EQ(row.addType, ValueAddType::eScore);
    EXPECT_EQ(setting.buffItems.size(), ids.size());  // the editor adds it
  }
  // One more than INT_MAX would overflow, so the id stays there and an error is logged.
  setting.buffItems = {{INT_MAX, "", ValueAddType::eScore, 0}};
  EXPECT_EQ(setting.CustomAddFunction().id, INT_MAX);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "highest buff id"));
}

}  // namespace
}  // namespace gifts_test
