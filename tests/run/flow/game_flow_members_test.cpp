/*
 * Checks HGameManager and GameCore through the static state they publish: the manager object,
 * localized lookups, the coin balance, the quality tier, the run core's statics and the hero flag
 * of the result screen. Tests that touch saved data first start HSave::Load as a coroutine and run
 * the world until sCarInfo is set, since the load is not assumed to finish in the call that starts
 * it.
 */
#include <gtest/gtest.h>

#include "engine/app/app_state.h"
#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "framework/core/game_log.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_item.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "support/engine_fixture.h"

namespace {
class GameFlowMembersTest : public testing_support::EngineTest {};

TEST_F(GameFlowMembersTest, GameManagerIsMadeOnFirstAccess) {
  HGameManager* manager = HGameManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->name(), "[GameManager]");
  EXPECT_EQ(manager->gameObject()->scene(), world->dontDestroyScene());
  // A second access must return the same object instead of making another manager.
  EXPECT_EQ(HGameManager::Instance(), manager);
}

TEST_F(GameFlowMembersTest, LocalizedLookupsFollowTheTables) {
  // Before any table is set, a text lookup gives an empty optional and a sprite lookup gives null,
  // so callers have to handle both.
  EXPECT_FALSE(HGameManager::GetString("Play").has_value());
  EXPECT_EQ(HGameManager::GetSpirte("Icon"), nullptr);
  int raised = 0;
  HGameManager::OnUpdateLocalization() += H_Action<>([&] { ++raised; });
  auto* sprite = world->CreateObject<engine::Sprite>();
  HGameManager::SetLocalizationTables({{"Play", "Jouer"}},
                                      {{"Icon", engine::Ref<engine::Sprite>(sprite)}});
  // Both tables are replaced in one call, and listeners hear of it once, not once per table.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(HGameManager::GetString("Play"), "Jouer");
  EXPECT_FALSE(HGameManager::GetString("Missing").has_value());
  EXPECT_EQ(HGameManager::GetSpirte("Icon"), sprite);
}

TEST_F(GameFlowMembersTest, ChangeCoinSavesTheBalance) {
  GameTools::StartToolCoroutine(HSave::Load());
  ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20));
  HGameManager::set_GameCoin(100);
  HGameManager::ChangeCoin(-150);  // no lower bound: callers check the balance
  EXPECT_EQ(HGameManager::GameCoin(), -50);
  // This is 647 below the largest int, so adding 1000 would pass the limit by 353.
  HGameManager::set_GameCoin(2147483000);
  HGameManager::ChangeCoin(1000);  // clamped, never wrapped to a negative balance
  EXPECT_EQ(HGameManager::GameCoin(), 2147483647);
  // Written to the file: a new run of the app reads it back.
  RestartWorld();
  GameTools::StartToolCoroutine(HSave::Load());
  ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20));
  // Reads the key itself, not GameCoin(), with 0 as the default, so a balance that never reached
  // the file would show up as 0.
  EXPECT_EQ(HSave::LoadInt("GameCoin", 0, HSave::SaveType::eGameInfo), 2147483647);
}

TEST_F(GameFlowMembersTest, QualityTierByMemory) {
  struct Case {
    int mb, tier, fps, quality;
  };
  // The limits are exclusive: 5001 MB is tier 1 but 5000 is tier 2, and 1001 is tier 3 but 1000 is
  // tier 4. The step from tier 2 to 3 is only known to lie between 3000 and 4096. The frame rate
  // does not fall steadily, as tier 4 gets 45 while tier 3 gets 40.
  for (Case c : {Case{8000, 1, 60, 2},
                 {5001, 1, 60, 2},
                 {5000, 2, 60, 1},
                 {4096, 2, 60, 1},
                 {3000, 3, 40, 0},
                 {1001, 3, 40, 0},
                 {1000, 4, 45, 0}}) {
    engine::SystemInfo::set_systemMemorySize(c.mb);
    QualityTier tier = HGameManager::ApplyQualityTier();
    EXPECT_EQ(tier.tier, c.tier) << c.mb;
    // QualityLevel() reports the tier from 1 to 4, which is a different scale from the engine's
    // quality level checked below.
    EXPECT_EQ(HGameManager::QualityLevel(), c.tier);
    EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality) << c.mb;
  }
}

TEST_F(GameFlowMembersTest, RunCoreInitSetsItsStatics) {
  EXPECT_EQ(GameCore::Instance(), nullptr);
  engine::App().isDevelopmentBuild = true;
  auto* go = engine::GameObject::New("GameCore");
  auto* source = go->AddComponent<engine::AudioSource>();
  auto* core = go->AddComponent<GameCore>();
  // No frame runs between this start and the checks, so the statics have to be set before the
  // coroutine first waits.
  GameTools::StartToolCoroutine(core->Init_GameCore());
  EXPECT_EQ(GameCore::Instance(), core);
  EXPECT_TRUE(GameCore::DebugBuild());
  EXPECT_EQ(GameCore::audioSource(), source);
  // The level is Error even though this counts as a development build.
  EXPECT_EQ(ZelkGameLibs::GameLog::DebugLevel(), ZelkGameLibs::EDebugLevel::Error);
  GameCore::PlayButtonAudio(2);  // plays nothing
}

// The result screen shows a random gate's hero only when this run met the gate: a hero saved
// for the song's gate from an earlier run is not enough, and without a song nothing shows.
TEST_F(GameFlowMembersTest, AFinishShowsTheGateHeroOnlyWhenTheRunMetIt) {
  GameTools::StartToolCoroutine(HSave::Load());
  ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20));
  HGameManager* manager = HGameManager::Instance();
  auto* core = engine::GameObject::New("GameCore")->AddComponent<GameCore>();
  // Set to true beforehand, so the false seen afterwards can only come from OnGameFinish.
  manager->finishShowHero = true;
  manager->OnGameFinish();
  EXPECT_FALSE(manager->finishShowHero) << "no song running";

  auto song = std::make_shared<SongItem>();
  song->disName = "Gate Song";
  core->set_currentAuidoItem(song);
  // The save key is this prefix, spelled as here, followed by the song's disName. A changed prefix
  // would make the check below pass without testing a saved hero.
  HSave::SaveInt("Ramdom_Gate Song", 3, HSave::SaveType::eSongRandomState);
  manager->finishShowHero = true;
  manager->OnGameFinish();
  EXPECT_FALSE(manager->finishShowHero) << "the gate's hero is saved but was not met in this run";
}

}  // namespace
