/*
 * Runs two debugging components through simulated frames: one saves the screen as a PNG on a key
 * press, the other draws a label for each logged key. Each test injects input or values, steps the
 * engine, then reads the outcome from the data directory, the captured log or the GUI records of
 * the last frame. The clock and resolution are pinned before the screenshot component is added,
 * which makes file names and image headers predictable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/input/input_injector.h"
#include "engine/render/gui.h"
#include "engine/scene/game_object.h"
#include "engine/time/wall_clock.h"
#include "framework/core/dbg_manager_on_gui.h"
#include "framework/core/screen_shot_all_screen.h"
#include "support/engine_fixture.h"

namespace {
namespace fs = std::filesystem;

// The caller must make sure that at + 3 is inside the vector, since nothing is checked here. The
// bytes 00 00 01 40 give 0x140, which is 320.
uint32_t BigEndian32(const std::vector<unsigned char>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

class ScreenShotALLScreenTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(320, 240);
    engine::WallClock::SetStart(engine::DateTime{2024, 1, 2, 3, 4, 5, 0});
    engine::GameObject::New("Debug")->AddComponent<ScreenShotALLScreen>();
  }

  // Calling rfind with position 0 can match only at the start of the name, so it works as a prefix
  // test. Directory order is unspecified, so callers should not rely on the order of the result.
  std::vector<fs::path> Shots() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dataDir))
      if (e.path().filename().string().rfind("CaptureScreenshot", 0) == 0) out.push_back(e.path());
    return out;
  }
};

TEST_F(ScreenShotALLScreenTest, KeySWritesOnePngOfTheScreenSize) {
  Step(3);
  engine::InputInjector::KeyDown(engine::KeyCode::A);
  Step(2);
  EXPECT_TRUE(Shots().empty());

  engine::InputInjector::KeyDown(engine::KeyCode::S);
  Step(5);  // held: only the frame it went down counts
  std::vector<fs::path> shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(log->Contains(engine::LogType::Info, shots[0].filename().string()));

  std::ifstream in(shots[0], std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Must stop the test on a short file: the checks below index up to byte 23. The signature fills
  // bytes 0 to 7, the chunk length 8 to 11, the chunk type 12 to 15, the width 16 to 19 and the
  // height 20 to 23.
  ASSERT_GT(bytes.size(), 24u);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian32(bytes, 16), 320u);
  EXPECT_EQ(BigEndian32(bytes, 20), 240u);
}

TEST_F(ScreenShotALLScreenTest, PathCountsLocalTicks) {
  // 2024-01-02 03:04:05 is 638397614450000000 ticks from year one; frames add milliseconds.
  std::string utc = ScreenShotALLScreen::ScreenshotPath();
  // The prefix leaves out the last eight digits, a window of ten seconds at 100 ns per tick. The
  // clock starts five seconds into that window, so a few frames of drift cannot change the prefix.
  EXPECT_EQ(utc.rfind(dataDir.string() + "/CaptureScreenshot6383976144", 0), 0u) << utc;
  EXPECT_EQ(utc.substr(utc.size() - 4), ".png");
  engine::WallClock::SetUtcOffsetMinutes(60);
  // An hour is 3600 * 10^7 = 36000000000 ticks, added to the UTC value above. The tolerance of 1e7
  // ticks is one second, far more than a double loses at this size.
  EXPECT_NEAR(static_cast<double>(ScreenShotALLScreen::LocalTicksNow()), 638397650450000000.0, 1e7);
}

class DbgManagerOnGUITest : public testing_support::EngineTest {};

TEST_F(DbgManagerOnGUITest, DrawsOneLabelPerKeyTopToBottom) {
  auto* gui = engine::GameObject::New("Gui")->AddComponent<DbgManagerOnGUI>();
  gui->Log("fps", 60);
  gui->Log("state", std::string("run"));
  // Logging a key again replaces its value but keeps its place, so "59" is still drawn before
  // "run".
  gui->Log("fps", 59);
  Step();
  std::vector<engine::GuiRecord> drawn = engine::GUI::FrameRecords();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, "Label");
  EXPECT_EQ(drawn[0].text, "59");
  EXPECT_EQ(drawn[1].text, "run");
  EXPECT_LT(drawn[0].rect.y, drawn[1].rect.y);

  gui->set_enabled(false);
  Step();
  EXPECT_TRUE(engine::GUI::FrameRecords().empty());
}

}  // namespace
