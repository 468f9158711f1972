#include <gtest/gtest.h>

#include <string>

#include "engine/assets/content_scenes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "progression/collection/character_switch_setting_v11.h"
#include "progression/songs/song_manager.h"
#include "run/boot/single_scene_start.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "support/engine_fixture.h"
#include "ui/framework/ui_helper.h"

namespace {

class SingleSceneStartTest : public testing_support::EngineTest {};

// Started straight in the run scene: the game flow and the UI come up, and the current level's
// song is entered, so the lobby stands over its placed run.
TEST_F(SingleSceneStartTest, StartingInTheRunSceneEntersTheLevelsSong) {
  engine::ContentScenes::Install();
  ASSERT_NE(engine::SceneManager::LoadScene("SampleScene10"), nullptr);
  engine::GameObject::New("Boot")->AddComponent<SingleSceneStart>();
  HGameManager* manager = HGameManager::Instance();
  ASSERT_TRUE(world->RunUntil([manager] { return manager->entering(); }, 600, 0.05));
  ASSERT_TRUE(world->RunUntil([manager] { return !manager->entering(); }, 200, 0.05));
  EXPECT_TRUE(UIHelper::IsShow("UI_GameLobby"));
  EXPECT_TRUE(UIHelper::IsShow("UI_Touch"));
  ASSERT_NE(GameCore::Instance(), nullptr);
  EXPECT_EQ(GameCore::Instance()->currentAuidoItem(),
            SongManager::GetSongItemByLevel(HGameManager::currentLevel()));
  EXPECT_EQ(GameCore::Instance()->playState(), PlayState::eNon);
  EXPECT_NE(CharacterSwitchSettingV11::Instance(), nullptr);  // loaded before the game flow
}

}  // namespace
