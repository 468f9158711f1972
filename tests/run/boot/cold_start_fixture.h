#pragma once
// The game's cold start from its committed boot scene, headless on the virtual clock: the
// progress reports and the transcript are recorded; the parts of the run not built yet stand
// in through the run core's links.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/content_scenes.h"
#include "engine/backend/transcript.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "run/boot/main_start.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/player/move_player.h"
#include "support/engine_fixture.h"
#include "support/probe.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"

namespace cold_start_test {

inline constexpr double kDt = 0.05;

// The run scene's player stands still on the road: its own movement is off, and it is put on
// the road's height every frame, so a test's run neither steers nor falls.
inline void PinThePlayer() {
  engine::GameObject* go = engine::GameObject::New("PlayerPin");
  engine::Object::DontDestroyOnLoad(go);
  auto* pin = go->AddComponent<testing_support::Probe>();
  pin->onUpdate = [] {
    MovePlayer* player = MovePlayer::Instance();
    GameCore* core = GameCore::Instance();
    if (!player || !core) return;
    player->set_enabled(false);
    player->transform()->set_position(
        engine::Vector3(0, GameCore::TimeToYPos(core->GetTrackTime()), 0));
  };
}

class ColdStartTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Boot();
  }
  // The boot scene loaded in the current world, its progress reports recorded.
  void Boot() {
    progress.clear();
    PinThePlayer();
    H_UIFramework::UIManager::OnPropressUpdate() +=
        H_Action<std::string, std::string, float, bool, float>(
            [this](std::string, std::string, float value, bool, float) {
              progress.push_back(value);
            });
    engine::ContentScenes::Install();
    ASSERT_NE(engine::SceneManager::LoadScene("Boot"), nullptr);
    boot = world->FindObjectOfType<MainStart>();
    ASSERT_NE(boot, nullptr);
  }
  void TearDown() override { EngineTest::TearDown(); }

  bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
    return world->RunUntil(done, static_cast<int>(seconds / kDt), kDt);
  }
  bool RunToLobby() {
    return RunUntil([] { return UIHelper::IsShow("UI_GameLobby"); });
  }
  // Past the lobby's wait before it listens to taps.
  void WaitForLobbyToListen() { RunFor(1.2, kDt); }

  static const std::vector<std::string>& Lines() { return engine::Transcript::Lines(); }
  static bool Said(const std::string& line) {
    const auto& lines = Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static std::string Joined() {
    std::string out;
    for (const auto& line : Lines()) out += line + "\n";
    return out;
  }
  // The transcript lines starting with `prefix`, in order.
  static std::vector<std::string> LinesStarting(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : Lines())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  MainStart* boot = nullptr;
  std::vector<float> progress;
};

}  // namespace cold_start_test
