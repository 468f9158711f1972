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
#include "run/core/run_core_links.h"
#include "run/flow/h_game_manager.h"
#include "support/engine_fixture.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"

namespace cold_start_test {

inline constexpr double kDt = 0.05;

// A player that stays on the road.
class StillPlayer : public run_links::Player {
 public:
  engine::Vector3 position() const override {
    return engine::Vector3(0, GameCore::TimeToYPos(GameCore::Instance()->GetTrackTime()), 0);
  }
  void set_position(const engine::Vector3&) override {}
};

class ColdStartTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    run_links::Links::set_player(&player_);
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
  void TearDown() override {
    run_links::Links::set_player(nullptr);
    EngineTest::TearDown();
  }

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
  StillPlayer player_;
};

}  // namespace cold_start_test
