#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/content_scenes.h"
#include "engine/backend/transcript.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_fixture.h"
#include "ui/boot/ui_boot_demo.h"
#include "engine/scene/game_object.h"
#include "ui/dialogs/preload_ui_logo.h"

namespace {

class UIBootDemoTest : public testing_support::EngineTest {};

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

// The committed boot scene, run headless: the transcript tells the splash, the loading bar
// following the reports, the toast and the wait panel hiding itself, in that order.
TEST_F(UIBootDemoTest, WalksThroughTheStartUpScreensInOrder) {
  engine::ContentScenes::Install();
  ASSERT_NE(engine::SceneManager::LoadScene("UIBootDemo"), nullptr);
  auto* demo = world->FindObjectOfType<UIBootDemo>();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(world->RunUntil([demo] { return demo->finished; }, 160, 0.125));

  const std::vector<std::string> expected = {
      "boot: splash logos (3)",
      "boot: logo 1",
      "boot: logo 2",
      "boot: logo 3",
      "boot: splash logos finished",
      "boot: UI framework initialised",
      "ui: show UI_Loading",
      "boot: loading bar 0%",
      "boot: loading bar 29%",
      "boot: loading bar 57%",
      "boot: loading bar 100%",
      "ui: hide UI_Loading",
      "boot: toast \"Welcome!\"",
      "ui: show UI_Wait",
      "ui: hide UI_Wait",
      "boot: start-up walk-through done",
  };
  const auto& lines = engine::Transcript::Lines();
  auto at = lines.begin();
  for (const auto& line : expected) {
    at = std::find(at, lines.end(), line);
    ASSERT_NE(at, lines.end()) << "missing, or out of order: " << line << "\n" << Joined(lines);
  }
  // The splash (and its backdrop) is gone once the screens follow.
  ASSERT_TRUE(demo->logo);
  EXPECT_FALSE(demo->logo->gameObject()->activeSelf());
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

}  // namespace
