#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/time/time.h"
#include "framework/bus/gate.h"
#include "framework/resources/h_object_pool.h"
#include "progression/rig/character_switch_parent_v11.h"
#include "rules_fixture.h"
#include "run/core/point_instance.h"
#include "run/core/point_scheduler.h"
#include "run/core/point_setting_item.h"
#include "run/player/move_player.h"
#include "run/presentation/effect_mananger.h"
#include "support/bus_recorder.h"
#include "support/probe.h"

namespace run_v11_test {
namespace {

// A playing run whose rules start the hot state at 5 coins for 2 s. The held player's own
// update is off, so a probe counts its invincibility down with the frame's time as the mover
// does while the run plays.
class HotStateTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    setting = GameSetting_V11::Instance();
    setting->hotDiamond = 5;
    setting->hotTime = 2;
    setting->addOnActive = false;
    hot = std::make_shared<testing_support::BusRecorder>(
        0x7C11, std::vector<std::string>{"OnCoinStateUpdate", "OnHotState", "OnHotStateEnd"},
        [this](std::string line) { log.Add(std::move(line)); });
    MVC::Entrance::Gate::Instance().RegisterMediator(hot);
    auto* countdown = engine::GameObject::New("Countdown")->AddComponent<testing_support::Probe>();
    countdown->onUpdate = [] {
      if (MovePlayer* p = MovePlayer::Instance(); p && p->InvincibleTime > 0)
        p->InvincibleTime -= engine::Time::deltaTime();
    };
    PrepareAndStart();
    log.lines.clear();
  }

  // A touched point paying `coins` fires.
  void Collect(int coins) {
    PointSettingItem item;
    item.coin = coins;
    PointInstance point;
    PointInstance::onPointBoom().Invoke(&item, &point);
  }
  int Said(const std::string& line) const {
    return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), line));
  }
  float Invincible() const { return MovePlayer::Instance()->InvincibleTime; }

  GameSetting_V11* setting = nullptr;
  std::shared_ptr<testing_support::BusRecorder> hot;
};

TEST_F(HotStateTest, CoinsStartItAtTheThresholdAndItEndsAfterHotTime) {
  for (int i = 0; i < 4; ++i) Collect(1);
  EXPECT_EQ(rules->GameCoin, 4);
  EXPECT_EQ(Said("msg:OnCoinStateUpdate"), 4);
  EXPECT_EQ(Said("msg:OnHotState"), 0);
  Collect(2);  // 6: over the threshold, one coin left toward the next
  EXPECT_EQ(Said("msg:OnHotState"), 1);
  EXPECT_TRUE(rules->inActive);
  EXPECT_EQ(rules->GameCoin, 1);
  EXPECT_FLOAT_EQ(Invincible(), 2);

  RunFor(1.75, run_core_test::kDt);
  EXPECT_TRUE(rules->inActive);
  EXPECT_EQ(Said("msg:OnHotStateEnd"), 0);
  RunFor(0.5, run_core_test::kDt);
  EXPECT_FALSE(rules->inActive);
  EXPECT_EQ(Said("msg:OnHotStateEnd"), 1);
  Collect(0);  // a point without coins counts nothing
  EXPECT_EQ(Said("msg:OnCoinStateUpdate"), 5);
}

TEST_F(HotStateTest, CoinsWhileHotCountTowardTheNextOneUnlessAddOnActive) {
  for (const bool addOnActive : {false, true}) {
    SCOPED_TRACE(addOnActive);
    setting->addOnActive = addOnActive;
    Prepare(song);  // a new run: nothing collected, not hot
    log.lines.clear();
    Collect(5);
    ASSERT_TRUE(rules->inActive);
    Collect(3);
    EXPECT_EQ(rules->GameCoin, addOnActive ? 0 : 3);
    EXPECT_EQ(Said("msg:OnCoinStateUpdate"), addOnActive ? 1 : 2);
  }
}

TEST_F(HotStateTest, ASecondTriggerWhileHotRestartsTheTimeAndEndsOnce) {
  Collect(5);
  RunFor(1, run_core_test::kDt);
  Collect(5);
  EXPECT_EQ(Said("msg:OnHotState"), 2);
  EXPECT_FLOAT_EQ(Invincible(), 2);
  RunFor(1.5, run_core_test::kDt);  // past the first trigger's end
  EXPECT_TRUE(rules->inActive);
  RunFor(1, run_core_test::kDt);
  EXPECT_FALSE(rules->inActive);
  EXPECT_EQ(Said("msg:OnHotStateEnd"), 1);
}

TEST_F(HotStateTest, ANewRunClearsTheCoinsAndTheHotState) {
  Collect(5);
  Collect(2);
  Prepare(song);
  EXPECT_EQ(rules->GameCoin, 0);
  EXPECT_FALSE(rules->inActive);
  // Prepared while the invincibility still runs: its end is not reported.
  Collect(5);
  GameCore::OnGameInit().Invoke();
  EXPECT_FALSE(rules->inActive);
  log.lines.clear();
  RunFor(3, run_core_test::kDt);
  EXPECT_EQ(Said("msg:OnHotStateEnd"), 0);
}

TEST_F(HotStateTest, TouchesWhileInvincibleMarkPointsThatCountAsHits) {
  struct Case {
    const char* what;
    float invincible;
    bool row, hitOnInvincible, point;
    bool hit;
    const char* logged;  // null: nothing
  };
  for (const Case c :
       {Case{"not invincible", 0, true, true, true, false, nullptr},
        Case{"no row", 1, false, true, true, false, "settingItem == null"},
        Case{"row not hit while invincible", 1, true, false, true, false, nullptr},
        Case{"no point", 1, true, true, false, false, "point == null"},
        Case{"hit, no rig to animate", 1, true, true, true, true, "skinnedSaveV11 == null"}}) {
    SCOPED_TRACE(c.what);
    EngineTest::log->Clear();
    MovePlayer::Instance()->InvincibleTime = c.invincible;
    PointSettingItem item;
    item.hitOnInvincible = c.hitOnInvincible;
    PointInstance point;
    PointInstance::prePointTrigger().Invoke(c.row ? &item : nullptr, c.point ? &point : nullptr);
    EXPECT_EQ(point.Hit, c.hit);
    if (c.logged)
      EXPECT_TRUE(EngineTest::log->Contains(c.logged));
    else
      EXPECT_EQ(EngineTest::log->Entries().size(), 0u);
  }
}

// The hot effect under each shown character for the hot state's length, the end effect under
// them as it ends, and the hot copies back in their pool.
TEST_F(HotStateTest, EffectsFollowTheShownCharacters) {
  constexpr const char* kHot = "Effects/Effect_Coin";
  auto* effects = engine::GameObject::New("Effects")->AddComponent<EffectMananger>();
  effects->effectSettings = {{kHot, "hot"}, {"Effects/Effect_Hit", "hot end"}};
  setting->hotStateEffect = 0;
  setting->hotEndStateEffect = 1;
  auto character = [](const char* name) {
    engine::GameObject* go = engine::GameObject::New(name);
    go->transform()->set_position(engine::Vector3(1, 2, 3));
    return go->AddComponent<CharacterSwitchParentV11>();
  };
  CharacterSwitchParentV11::_1P() = character("1P");
  CharacterSwitchParentV11::_2P() = character("2P");
  Step(2, run_core_test::kDt);  // the manager's own preload

  Collect(5);
  engine::GameObject* first = rules->_1pEffectObj.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->parent(), CharacterSwitchParentV11::_1P()->transform());
  EXPECT_EQ(first->transform()->localPosition(), engine::Vector3());
  EXPECT_EQ(rules->_2pEffectObj, nullptr);  // the second character is not shown

  CharacterSwitchParentV11::_2P()->isActive = true;
  rules->OnActive2P();
  ASSERT_NE(rules->_2pEffectObj, nullptr);
  EXPECT_EQ(rules->_2pEffectObj->transform()->parent(),
            CharacterSwitchParentV11::_2P()->transform());
  const int idle = HObjectPool::Instance()->pools.at(kHot)->idleCount();

  RunFor(2.25, run_core_test::kDt);
  ASSERT_FALSE(rules->inActive);
  EXPECT_EQ(rules->_1pEffectObj, nullptr);
  EXPECT_EQ(rules->_2pEffectObj, nullptr);
  EXPECT_EQ(HObjectPool::Instance()->pools.at(kHot)->idleCount(), idle + 2);
  for (const auto& character : {CharacterSwitchParentV11::_1P(), CharacterSwitchParentV11::_2P()})
    EXPECT_EQ(character->transform()->childCount(), 1);  // the end effect, out for its life
}

// A touched point that counts as a hit while invincible fires with its hit effect at its place
// and goes to the recycling queue; out of invincibility it stays.
TEST_F(HotStateTest, AHitWhileInvincibleShowsItsEffectAndRecyclesThePoint) {
  constexpr const char* kHit = "Effects/Effect_Hit";
  auto* effects = engine::GameObject::New("Effects")->AddComponent<EffectMananger>();
  effects->effectSettings = {{kHit, "hit"}};
  auto* scheduler = engine::GameObject::New("Points")->AddComponent<PointScheduler>();
  Step(2, run_core_test::kDt);  // the manager's own preload
  for (const float invincible : {0.0f, 1.0f}) {
    SCOPED_TRACE(invincible);
    MovePlayer::Instance()->InvincibleTime = invincible;
    PointSettingItem item;
    item.HitPlayEffect = 0;
    auto point = std::make_shared<PointInstance>();
    point->Hit = true;
    point->transform = engine::GameObject::New("Obstacle")->transform();
    point->transform->set_position(engine::Vector3(0, 1, 20));
    const int idle = HObjectPool::Instance()->pools.at(kHit)->idleCount();
    PointInstance::onPointBoom().Invoke(&item, point.get());
    const auto& queued = scheduler->waitRecycleInstance();
    const bool recycled = std::find(queued.begin(), queued.end(), point) != queued.end();
    EXPECT_EQ(recycled, invincible > 0);
    EXPECT_EQ(HObjectPool::Instance()->pools.at(kHit)->idleCount(), idle - (invincible > 0));
  }
}

}  // namespace
}  // namespace run_v11_test
