#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "screens/coins/coin_anim.h"
#include "screens/coins/particle_target_move.h"
#include "screens/coins/ui_coin_ads_screen.h"
#include "screens/coins/ui_coin_anim_screen.h"
#include "screens_fixture.h"
#include "support/engine_fixture.h"

namespace screens_test {
namespace {

class CoinEffectsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(RunToLobby()) << Joined();
  }
  static UI_CoinAnimView* Overlay() { return UI_CoinAnimManager::Instance()->View(); }
  static UI_CoinAdsView* Popup() { return UI_CoinAdsManager::Instance()->View(); }
  // The balance display's text and alpha each `step` seconds for `seconds`.
  std::vector<std::pair<std::string, float>> Watch(double seconds, double step) {
    std::vector<std::pair<std::string, float>> seen;
    for (double t = 0; t < seconds - 1e-9; t += step) {
      RunFor(step, kDt);
      seen.emplace_back(Overlay()->money->text(), Overlay()->moneyGroup->alpha());
    }
    return seen;
  }
};

// The old balance stands for 0.8 s after the display faded in, counts up during the next
// second, holds the new balance 2 s and fades out; the coins fly to the balance meanwhile.
TEST_F(CoinEffectsTest, ABalanceRewardFliesCoinsAndCountsUpToTheNewBalance) {
  UI_CoinAnimView::ShowAnim(engine::Vector3(0, 0, 0), 950, 600);
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_CoinAnim"); }, 2));
  ASSERT_NE(Overlay(), nullptr);
  const auto seen = Watch(5.5, 0.5);
  ASSERT_EQ(seen.size(), 11u);
  EXPECT_EQ(seen[0].first, "950");  // 0.5 s: faded in, standing
  EXPECT_EQ(seen[1].first, "950");  // 1.0 s
  EXPECT_NE(seen[2].first, "950");  // 1.5 s: counting
  EXPECT_NE(seen[2].first, "1550");
  EXPECT_EQ(seen[4].first, "1550");  // 2.5 s: done
  EXPECT_FLOAT_EQ(seen[4].second, 1);
  EXPECT_FLOAT_EQ(seen[6].second, 1);  // 3.5 s: held
  EXPECT_EQ(seen[10].first, "1550");
  EXPECT_FLOAT_EQ(seen[10].second, 0);  // 5.5 s: faded out
  EXPECT_TRUE(UIHelper::IsShow("UI_CoinAnim")) << "the overlay stays open for later rewards";

  ParticleTargetMove* coins = Overlay()->coinRes->targetMove.get();
  ASSERT_NE(coins, nullptr);
  EXPECT_FALSE(coins->isActive) << "homing ends once every coin arrived";
  EXPECT_EQ(coins->par->particleCount(), 0);
}

TEST_F(CoinEffectsTest, AWorldFlightMovesCoinsOnlyToTheTargetsCanvasPoint) {
  const engine::Vector3 target(1, 2, 10);
  UI_CoinAnimView::ShowAnim_WorldPosition(engine::Vector3(0, 0, 0), target);
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_CoinAnim"); }, 2));
  RunFor(1, kDt);
  const engine::Vector2 expected = HGameManager::WorldPosToUIPosition(target);
  const engine::Vector2 pointer = Overlay()->coinRes->pointer->anchoredPosition();
  EXPECT_NEAR(pointer.x, expected.x, 0.01f);
  EXPECT_NEAR(pointer.y, expected.y, 0.01f);
  EXPECT_FLOAT_EQ(Overlay()->moneyGroup->alpha(), 0);
}

// First coin ad: x1200 and the overlay counts from the old balance to the new; the popup closes
// 3 s after the reward, and offers x600 from then on.
TEST_F(CoinEffectsTest, ACoinAdPaysAndTheOverlayCountsUpToTheBalance) {
  Ads(true);
  UIHelper::ShowView("UI_CoinAds", 0);
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_CoinAds"); }, 2));
  EXPECT_EQ(Popup()->coinText->text(), "x1200");
  const int before = Coins();
  Tap(Popup()->clickButton.get());
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_CoinAnim"); }, 5)) << Joined();
  EXPECT_EQ(Coins(), before + 1200);
  EXPECT_TRUE(Popup()->GameMask->activeSelf());
  RunFor(3.1, kDt);
  EXPECT_FALSE(UIHelper::IsShow("UI_CoinAds"));
  EXPECT_EQ(Overlay()->money->text(), HGameManager::ConvertToKMG(before + 1200));

  UIHelper::ShowView("UI_CoinAds", 0);
  RunFor(0.2, kDt);
  EXPECT_EQ(Popup()->coinText->text(), "x600");
}

TEST_F(CoinEffectsTest, ACoinRewardWhileThePopupIsClosedFliesNothing) {
  UIHelper::ShowView("UI_CoinAds", 0);
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_CoinAds"); }, 2));
  UIHelper::HideView("UI_CoinAds");
  RunFor(0.2, kDt);
  UIHelper::SendMVCMsg("CoinAdsSuccess");
  RunFor(1, kDt);
  EXPECT_FALSE(UIHelper::IsShow("UI_CoinAnim"));
  EXPECT_FALSE(UIHelper::IsShow("UI_CoinAds"));
}

// A burst of coin particles homing in on a point: after the delay they speed up, die where they
// arrive and stop the emission; with none left after a second homing ends.
class ParticleHomingTest : public testing_support::EngineTest {};

TEST_F(ParticleHomingTest, CoinsReachTheTargetAndHomingEndsWhenNoneIsLeft) {
  engine::GameObject* go = engine::GameObject::New("Coins");
  auto* system = go->AddComponent<engine::ParticleSystem>();
  system->main().playOnAwake = false;
  system->main().loop = false;
  system->main().startLifetime = 30.0f;
  system->main().startSpeed = 0.0f;
  system->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
  system->emission().rateOverTime = 0.0f;
  system->emission().SetBursts({engine::ParticleBurst(0, 8)});
  auto* homing = go->AddComponent<ParticleTargetMove>();
  homing->oncePar = true;
  homing->speed = 4;
  homing->delayTime = 0.5f;
  homing->speedAddDelta = 4;
  homing->Awake();                        // reads the burst with oncePar set
  const engine::Vector3 target(3, 4, 0);  // 5 units away

  homing->Play(target);
  RunFor(0.4);
  EXPECT_FALSE(homing->isActive);
  EXPECT_EQ(system->particleCount(), 8);
  RunFor(0.2);
  EXPECT_TRUE(homing->isActive);
  // 4 t + 2 t^2 = 5: the coins arrive within the first second of homing.
  ASSERT_TRUE(world->RunUntil([system] { return system->particleCount() == 0; }, 60, 1.0 / 60));
  EXPECT_LT(homing->timer, 1.0f);
  EXPECT_FLOAT_EQ(system->emission().rateOverTime.constant, 0);
  EXPECT_TRUE(homing->isActive) << "a second has not passed since homing began";
  ASSERT_TRUE(world->RunUntil([homing] { return !homing->isActive; }, 60, 1.0 / 60));
  EXPECT_GE(homing->timer, 1.0f);
  EXPECT_FALSE(system->isPlaying());
  // A new play restores the burst.
  homing->Play(target);
  RunFor(0.1);
  EXPECT_EQ(system->particleCount(), 8);
}

}  // namespace
}  // namespace screens_test
