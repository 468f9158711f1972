/*
 * Tests the score board's arithmetic without playing a chart: accuracy and combo multiples, stars,
 * boss gems and the limits of the tallies. The tests set the player, the clock or the saved level
 * count directly and call the board. Its state is static, so a test that needs a fresh tally calls
 * OnGameInit first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "progression/scoring/scoreboard_fixture.h"

namespace scoring_test {
namespace {

using ScoreboardScoringTest = ScoreboardTest;

// One point of the note type (score 10) at x, scored with the player at playerX.
struct AccuracyCase {
  float playerX, pointX;
  const char* status;
  float gain;  // first point of a run: combo 1, no combo multiple
};

TEST_F(ScoreboardScoringTest, AccuracyFollowsTheLateralDistanceWithTheThresholdsIncluded) {
  // The distance is the gap in x whatever its sign: up to 0.5 pays 1.5 times, up to 1 pays 1.2
  // times, and beyond that 1.1 times. Player 0.25 and point -0.25 are 0.5 apart, so 10 becomes 15.
  const AccuracyCase cases[] = {
      {0, 0, "ScoreStatus3", 15},          {0, 0.5f, "ScoreStatus3", 15},
      {0.25f, -0.25f, "ScoreStatus3", 15}, {0, -0.51f, "ScoreStatus2", 12},
      {0, 1, "ScoreStatus2", 12},          {-1, 0, "ScoreStatus2", 12},
      {0, 1.01f, "ScoreStatus1", 11},      {1.5f, -1, "ScoreStatus1", 11},
  };
  auto* pointObject = engine::GameObject::New("Scored");
  for (const AccuracyCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.playerX) + " / " + std::to_string(c.pointX));
    // Starts the tally afresh for each case; otherwise the combo would grow and its multiple would
    // mix into the gain.
    Scoreboard::OnGameInit();
    log.lines.clear();
    player.follow = nullptr;
    player.set_position(engine::Vector3(c.playerX, 0, 0));
    // The point lies 3 ahead in z, which must not count towards the distance.
    pointObject->transform()->set_position(engine::Vector3(c.pointX, 0, 3));
    PointInstance point;
    point.type = kNote;
    point.transform = pointObject->transform();
    Scoreboard::ScoreChange(10, &point);
    char gain[32];
    std::snprintf(gain, sizeof gain, "msg:OnGameScoreUpdate:%.2f", c.gain);
    EXPECT_EQ(LogOf("msg:"),
              (Lines{std::string("msg:") + c.status, "msg:OnGameComboUpdate", gain}));
    EXPECT_FLOAT_EQ(Scoreboard::score(), c.gain);
  }
}

TEST_F(ScoreboardScoringTest, AComboMultipleAppliesOnlyAboveItsRowsValue) {
  // The catalogue lists the rows out of order; the board sorts them.
  ASSERT_TRUE(Scoreboard::comboMultiples().has_value());
  EXPECT_EQ(Scoreboard::comboMultiples()->front().value, 2);
  // With rows 2 and 4 the step comes one later: combo 2 still pays 1, 3 and 4 pay double, and 5
  // pays triple.
  const std::pair<int, float> cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {500, 3}};
  for (const auto& [combo, multiple] : cases)
    EXPECT_FLOAT_EQ(Scoreboard::GetComboMultiple(combo), multiple) << combo;
  // Without a table the multiple falls back to 1, however long the combo.
  Scoreboard::comboMultiples().reset();
  EXPECT_FLOAT_EQ(Scoreboard::GetComboMultiple(500), 1);
}

TEST_F(ScoreboardScoringTest, StarsCountTheLeadingNodesThatTheSongTimeHasPassed) {
  std::shared_ptr<SongItem> song = SongManager::GetSongItem(kLevelSong);
  core->endTime = 10;  // nodes 0.25, 0.5, 1 at softMax 0.9: 2.25 s, 4.5 s, 9 s
  const std::pair<float, int> cases[] = {{-5, 0},   {2.24f, 0}, {2.25f, 1}, {4.49f, 1},
                                         {4.5f, 2}, {8.99f, 2}, {9, 3},     {12, 3}};
  for (const auto& [t, stars] : cases) {
    // The run's timer includes the start delay, so adding it makes t the song's own time; -5 lies
    // before the song begins.
    core->realTimer = GameSetting::Instance()->GameStartDelayTime + t;
    EXPECT_EQ(Scoreboard::GetCupCount(song), stars) << t;
  }
  // A song with its own setting and no nodes earns none; its nodes need not be ascending.
  auto own = std::make_shared<SongItem>(*song);
  own->UseCommonCoin = false;
  EXPECT_EQ(Scoreboard::GetCupCount(own), 0);
  // Over 10 s the nodes fall at 1 s, 9 s and 2 s. At 5 s the count stops at the second, so the
  // third earns nothing although its time has passed.
  own->coinSetting.cupNode = {0.1f, 0.9f, 0.2f};
  own->coinSetting.softMax = 1;
  core->realTimer = GameSetting::Instance()->GameStartDelayTime + 5;
  EXPECT_EQ(Scoreboard::GetCupCount(own), 1);
}

TEST_F(ScoreboardScoringTest, BossGemsAreHalfTheBossLevelsUpToTwelveThenSeven) {
  // Halves are kept, as 5 levels give 2.5. From 13 on the value is a flat 7, where half would be
  // 6.5.
  const std::pair<int, float> cases[] = {{0, 0}, {1, 0.5f}, {5, 2.5f}, {12, 6}, {13, 7}, {40, 7}};
  for (const auto& [levels, gems] : cases) {
    HSave::SaveInt("BossLevelCount", levels, HSave::SaveType::eGameInfo);
    EXPECT_FLOAT_EQ(Scoreboard::GetBossGemCount(), gems) << levels;
  }
}

TEST_F(ScoreboardScoringTest, CoinAndScoreTalliesHoldAtTheirLimitsInsteadOfWrapping) {
  Scoreboard::SetCoin(INT_MAX - 5);
  Scoreboard::CoinChange(10);
  EXPECT_EQ(Scoreboard::gameinCoin(), INT_MAX);
  // The surplus is lost at the limit: taking 10 away starts from INT_MAX, not from the 5 above it
  // that the sum would have reached.
  Scoreboard::CoinChange(-10);
  EXPECT_EQ(Scoreboard::gameinCoin(), INT_MAX - 10);
  Scoreboard::SetCoin(INT_MIN + 1);
  Scoreboard::CoinChange(-2);
  EXPECT_EQ(Scoreboard::gameinCoin(), INT_MIN);

  Scoreboard::OnGameInit();
  Scoreboard::combo() = INT_MAX;
  // A score change without a point is accepted. Two of the largest floats would add up to
  // infinity, but the total stays at the largest finite value.
  Scoreboard::ScoreChange(std::numeric_limits<float>::max(), nullptr);
  Scoreboard::ScoreChange(std::numeric_limits<float>::max(), nullptr);
  EXPECT_EQ(Scoreboard::combo(), INT_MAX);
  EXPECT_EQ(Scoreboard::maxCombo(), INT_MAX);
  EXPECT_FLOAT_EQ(Scoreboard::score(), std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace scoring_test
