/*
 * Tests how an A/B group is drawn by weight, what a draw reports when it cannot succeed, and how
 * the drawn group is kept per app version. The draw is tested in two ways: on a setting object
 * built in memory, and through the static calls, which need loaded saves and a setting packed as a
 * resource. Failures are read back from the tracked abTestError events.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/math/random.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "services/analytics/ab_test_setting.h"
#include "support/analytics_probe.h"
#include "support/content_pack.h"
#include "support/engine_fixture.h"

namespace services_test {
namespace {

class ABTestTest : public testing_support::EngineTest {
 protected:
  void LoadSaves() {
    GameTools::StartToolCoroutine(HSave::Load());
    // A failed ASSERT leaves this helper only, not the calling test. The wait is needed because
    // the load runs as a coroutine, and the static group calls rely on its result.
    ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, 0.125));
  }
  // The setting at its resource path, with these weights for groups 0, 1, 2, ...
  void PackWeights(const std::vector<int>& weights) {
    const auto pack = dataDir / "pack";
    testing_support::UseContentPack(pack);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < weights.size(); ++i)
      list.push_back({{"Index", static_cast<int>(i)}, {"disName", "g"}, {"weights", weights[i]}});
    testing_support::WriteResource(
        pack, "Setting/ABTestSetting.asset",
        nlohmann::ordered_json{{"type", "ABTestSetting"}, {"weights", list}}.dump());
  }
  ABTestSetting* Setting(const std::vector<int>& weights) {
    auto* setting = world->CreateObject<ABTestSetting>();
    for (size_t i = 0; i < weights.size(); ++i)
      setting->weights.push_back({static_cast<int>(i), "g", weights[i]});
    return setting;
  }
  static std::vector<std::string> ErrorInfos() {
    std::vector<std::string> out;
    for (const auto& r : testing_support::TrackedEvents())
      if (r.name == "abTestError") out.push_back(r.properties["ErrorInfo"].get<std::string>());
    return out;
  }
};

TEST_F(ABTestTest, DrawFollowsTheWeightsUnderAFixedSeed) {
  testing_support::StartTrackingFront();
  ABTestSetting* setting = Setting({1, 0, 3});
  engine::Random::InitState(42);
  std::map<int, int> counts;
  std::vector<int> first;
  for (int i = 0; i < 4000; ++i) {
    // Weights 1, 0, 3 add up to 4, so 4000 draws should give about 4000 * 1/4 = 1000 for group 0
    // and 3000 for group 2.
    const int group = setting->GetABTestForRamdow()->Index;
    ++counts[group];
    if (i < 8) first.push_back(group);
  }
  // count() is used rather than counts[1], which would insert an entry for the group.
  EXPECT_EQ(counts.count(1), 0u);  // weight 0 is never drawn
  EXPECT_NEAR(counts[0], 1000, 100);
  EXPECT_NEAR(counts[2], 3000, 100);
  // The same seed draws the same groups again.
  engine::Random::InitState(42);
  std::vector<int> again;
  for (int i = 0; i < 8; ++i) again.push_back(setting->GetABTestForRamdow()->Index);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(ErrorInfos().empty());
}

TEST_F(ABTestTest, NothingToDrawReportsAnErrorAndKeepsGroupZero) {
  struct Case {
    std::vector<int> weights;
    std::string error;
  };
  const Case cases[] = {{{}, "ABTestSetting has no weights"},
                        {{0, 0}, "ABTestSetting weights add up to 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The error list is compared as a whole, so the error of the first case must be gone before
    // the second runs.
    RestartWorld();
    LoadSaves();
    testing_support::StartTrackingFront();
    PackWeights(c.weights);
    EXPECT_EQ(ABTestSetting::GetABTestGroup(0), 0);
    EXPECT_EQ(ErrorInfos(), std::vector<std::string>{c.error});
    // The fallback group 0 is returned but not saved, so it is not mistaken for a drawn group.
    EXPECT_FALSE(HSave::KeyExists(ABTestSetting::SaveKey(), HSave::SaveType::eGameInfo));
  }
}

TEST_F(ABTestTest, GroupIsDrawnOncePerAppVersion) {
  LoadSaves();
  testing_support::StartTrackingFront();
  // With one non-zero weight the draw has a single possible result, so no seed is needed.
  PackWeights({0, 1});
  engine::App().version = "1.0.0";
  EXPECT_EQ(ABTestSetting::SaveKey(), "AB_TestVar_1.0.0");
  EXPECT_EQ(ABTestSetting::GetABTestGroup(0), 1);
  // Saved and written: a later launch of the same version reads it back, whatever the weights.
  RestartWorld();
  LoadSaves();
  // These weights could only draw group 0, so the 1 below must come from the save.
  PackWeights({1, 0});
  EXPECT_EQ(ABTestSetting::GetABTestGroup(0), 1);
  // A new version draws again.
  engine::App().version = "1.1.0";
  EXPECT_EQ(ABTestSetting::GetABTestGroup(0), 0);
  EXPECT_EQ(ABTestSetting::Letter(1), "B");
  EXPECT_EQ(ABTestSetting::Letter(26), "");
}

}  // namespace
}  // namespace services_test
