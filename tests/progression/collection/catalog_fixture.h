#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "progression/collection/car_manager.h"
#include "progression/collection/car_setting.h"
#include "progression/collection/character_switch_setting_v11.h"
#include "progression/collection/hero_manager.h"
#include "progression/collection/trail_manager.h"
#include "progression/collection/trail_setting.h"
#include "run/core/game_setting.h"
#include "run/player/move_player.h"
#include "support/content_pack_test.h"

namespace catalogs_test {

using json = nlohmann::ordered_json;
inline constexpr double kDt = 0.125;

// Runs a routine on the shared host to its end.
inline void RunToEnd(engine::World& world, engine::Routine routine, int maxFrames = 10) {
  engine::Coroutine started = GameTools::StartToolCoroutine(std::move(routine));
  ASSERT_TRUE(world.RunUntil([&] { return started.IsDone(); }, maxFrames, kDt));
}

// The catalogs and managers started as the game starts them: hero catalog, cars, trails,
// heroes.
inline void StartCollection(engine::World& world) {
  RunToEnd(world, CharacterSwitchSettingV11::Init());
  RunToEnd(world, CarManager::Init());
  RunToEnd(world, TrailManager::Init());
  RunToEnd(world, HeroManager::Init());
}

// A world with a throw-away content pack for the catalogs and loaded saves.
class CatalogTest : public testing_support::ContentPackTest {
 protected:
  void SetUp() override {
    ContentPackTest::SetUp();
    LoadSaves();
  }

  void LoadSaves() { RunToEnd(*world, HSave::Load(), 20); }
  // A new process over the same data folder and content.
  void Relaunch() {
    RestartWorld();
    LoadSaves();
  }

  void Catalog(const char* type, const char* resource, const json& rows) {
    Write(std::string(resource) + ".asset", json{{"type", type}, {"settingItems", rows}}.dump());
  }
  void Heroes(const json& rows) {
    Catalog("CharacterSwitchSettingV11", CharacterSwitchSettingV11::kResourcePath, rows);
  }
  void Cars(const json& rows) { Catalog("CarSetting", CarSetting::kResourcePath, rows); }
  void Trails(const json& rows) { Catalog("TrailSetting", TrailSetting::kResourcePath, rows); }

  // A player exists and ads are switched off (or on) for the run.
  void AdsOff(bool off) {
    if (!MovePlayer::Instance()) {
      engine::GameObject* go = engine::GameObject::New("Player");
      go->AddComponent<engine::CharacterController>();
      go->AddComponent<MovePlayer>()->set_enabled(false);
    }
    GameSetting::Instance()->_closeAds = off;
    GameSetting::Instance()->OpenAds = true;
  }

  static int SavedInt(const std::string& key, HSave::SaveType record) {
    return HSave::LoadInt(key, -99, record);
  }
};

}  // namespace catalogs_test
