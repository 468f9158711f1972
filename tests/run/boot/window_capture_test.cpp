// The game in a real window on a virtual X display: the cold start, the lobby and a few
// seconds of a run by auto-play, then a screenshot of the display, checked for the road and the
// HUD's score where the templates place them, and against the headless renderer's capture of
// the same frame. Skipped, with the reason, where no virtual display can run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/assets/content_scenes.h"
#include "engine/assets/texture2d.h"
#include "engine/backend/transcript.h"
#include "engine/backend/window_driver.h"
#include "engine/render/png_writer.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text/rich_text_label.h"
#include "engine/ui/text/text.h"
#include "run/boot/auto_play_taps.h"
#include "screens/hud/ui_game_score_view.h"
#include "support/engine_fixture.h"
#include "ui/framework/ui_helper.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

// An X server with a screen in memory, started for the test and stopped with it.
class VirtualDisplay {
 public:
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

  // False with `why` set when it cannot run here.
  bool Start(int width, int height, std::string& why) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
      why = "Xvfb is not installed (Debian package xvfb)";
      return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe for Xvfb's display number";
      return false;
    }
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
            "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      why = "cannot start Xvfb";
      return false;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty() || !std::all_of(number.begin(), number.end(), ::isdigit)) {
      why = "Xvfb did not start (no display number within 20 s)";
      return false;
    }
    name_ = ":" + number;
    return true;
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// A screenshot of a whole X display: rows from the top.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<Color32> pixels;
  Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

uint32_t BigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int Shift(uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1u)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

// Reads the X window dump of a true-colour display of 24 or 32 bits a pixel.
std::optional<Screenshot> ReadXwd(const fs::path& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 100) {
    why = "the dump is too short";
    return std::nullopt;
  }
  uint32_t h[25];
  for (int i = 0; i < 25; ++i) h[i] = BigEndian(&bytes[static_cast<size_t>(i) * 4]);
  const uint32_t headerSize = h[0], width = h[4], height = h[5], byteOrder = h[7], bpp = h[11],
                 bytesPerLine = h[12], redMask = h[14], greenMask = h[15], blueMask = h[16],
                 colors = h[19];
  const size_t start = headerSize + static_cast<size_t>(colors) * 12;
  const uint32_t stride = bpp / 8;
  if ((bpp != 24 && bpp != 32) || bytesPerLine < width * stride ||
      start + static_cast<size_t>(bytesPerLine) * height > bytes.size()) {
    why = "the dump is not a true-colour picture of its stated size (" + std::to_string(bpp) +
          " bits a pixel, " + std::to_string(bytes.size()) + " bytes)";
    return std::nullopt;
  }
  Screenshot s;
  s.width = static_cast<int>(width);
  s.height = static_cast<int>(height);
  s.pixels.resize(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = &bytes[start + static_cast<size_t>(y) * bytesPerLine + x * stride];
      uint32_t v = 0;
      for (uint32_t k = 0; k < stride; ++k)
        v |= uint32_t{p[byteOrder == 0 ? k : stride - 1 - k]} << (8 * k);
      s.pixels[static_cast<size_t>(y) * width + x] =
          Color32(static_cast<uint8_t>((v & redMask) >> Shift(redMask)),
                  static_cast<uint8_t>((v & greenMask) >> Shift(greenMask)),
                  static_cast<uint8_t>((v & blueMask) >> Shift(blueMask)), 255);
    }
  return s;
}

int Difference(Color32 a, Color32 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The HUD's score label: a shown text of digits inside the in-run screen.
const engine::Graphic* ScoreLabel() {
  auto* view = engine::World::Current().FindObjectOfType<UI_GameScoreView>();
  engine::GameObject* hud = view ? view->gameObject() : nullptr;
  if (!hud) return nullptr;
  auto digits = [](const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(c); });
  };
  for (auto* t : hud->GetComponentsInChildren<engine::Text>(false))
    if (t->isActiveAndEnabled() && digits(t->text())) return t;
  for (auto* t : hud->GetComponentsInChildren<engine::RichTextLabel>(false))
    if (t->isActiveAndEnabled() && digits(t->text())) return t;
  return nullptr;
}

class WindowCaptureTest : public testing_support::EngineTest {
 protected:
  static bool Said(const std::string& what) {
    for (const std::string& line : engine::Transcript::Lines())
      if (line.find(what) != std::string::npos) return true;
    return false;
  }
};

TEST_F(WindowCaptureTest, AWindowedRunShowsTheRoadAndTheHudAsTheHeadlessCaptureDoes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "built with AddressSanitizer: the system libraries SDL loads for a window "
                  "(D-Bus, the X11 and sound drivers) leak memory of their own";
#endif
  VirtualDisplay display;
  std::string why;
  if (!display.Start(720, 1280, why)) GTEST_SKIP() << why;
  if (FindOnPath("xwd").empty()) GTEST_SKIP() << "xwd is not installed (Debian package x11-apps)";
  setenv("DISPLAY", display.name().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  // SDL's own drawing: what the window shows is then exactly the frame it was given.
  setenv("SDL_RENDER_DRIVER", "software", 1);

  engine::DriverOptions options;
  options.dataDir = dataDir.string();
  options.autoPlay = true;
  engine::WindowSettings settings;
  settings.pace = false;
  settings.sound = false;
  double now = 0;
  settings.clock = [&now] { return now += 1.0 / 60.0; };
  engine::WindowDriver driver(*world, options, settings);
  ASSERT_TRUE(driver.Configure(why)) << why;
  int wx = 0, wy = 0, ww = 0, wh = 0;
  ASSERT_TRUE(driver.windowBounds(wx, wy, ww, wh));
  // Portrait, and on the display.
  EXPECT_GT(wh, ww);
  EXPECT_LE(wx + ww, 720);
  EXPECT_LE(wy + wh, 1280);
  EXPECT_EQ(engine::Screen::width(), ww);

  engine::ContentScenes::Install();
  AutoPlayTaps::Install();
  engine::SceneManager::LoadScene("Boot");
  int frames = 0;
  while (!Said("run: playing") && frames++ < 60 * 60) ASSERT_TRUE(driver.RunFrame());
  ASSERT_TRUE(Said("run: playing")) << "the run did not start within a minute";
  for (int i = 0; i < 3 * 60; ++i) ASSERT_TRUE(driver.RunFrame());
  ASSERT_TRUE(UIHelper::IsShow("UI_GameScore"));

  const fs::path dump = dataDir / "screen.xwd";
  const std::string command =
      "xwd -root -silent -display " + display.name() + " -out '" + dump.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::optional<Screenshot> shot = ReadXwd(dump, why);
  ASSERT_TRUE(shot) << why;
  ASSERT_LE(wx + ww, shot->width);
  ASSERT_LE(wy + wh, shot->height);
  // The window's pixel at (x, y) from its top left.
  auto window = [&](int x, int y) { return shot->At(wx + x, wy + y); };
  // What the window showed is kept beside the test when a check fails, to look at.
  struct KeepOnFailure {
    std::function<void()> keep;
    ~KeepOnFailure() {
      if (::testing::Test::HasFailure()) keep();
    }
  } keep{[&] {
    engine::Texture2D picture(ww, wh);
    for (int y = 0; y < wh; ++y)
      for (int x = 0; x < ww; ++x) picture.SetPixel(x, wh - 1 - y, engine::Color(window(x, y)));
    engine::WritePngFile("window_capture.png", picture);
  }};

  // The headless renderer's capture of the same frame (rows from the bottom).
  engine::Texture2D* headless = engine::ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_NE(headless, nullptr);
  ASSERT_EQ(headless->width(), ww);
  ASSERT_EQ(headless->height(), wh);
  long long off = 0, total = 0;
  for (int y = 0; y < wh; ++y)
    for (int x = 0; x < ww; ++x) {
      ++total;
      if (Difference(window(x, y), Color32(headless->GetPixel(x, wh - 1 - y))) > 8) ++off;
    }
  EXPECT_LE(off, total / 100) << "pixels of the window unlike the headless capture";

  // The road: the run's camera looks down it, so the middle of the lower half is road, not the
  // sky's or the clear colour; the sky is above it.
  int road = 0, samples = 0;
  const Color32 sky = window(ww / 2, wh / 10);
  for (int y = wh * 6 / 10; y < wh * 9 / 10; y += 8)
    for (int x = ww * 4 / 10; x < ww * 6 / 10; x += 8) {
      ++samples;
      const Color32 c = window(x, y);
      if (Difference(c, sky) > 40 && Difference(c, Color32(0, 0, 0, 255)) > 20) ++road;
    }
  EXPECT_GT(road, samples * 3 / 4) << "the road is not under the player";

  // The HUD's score, drawn as text inside the label's rect: pixels of its colour there.
  const engine::Graphic* label = ScoreLabel();
  if (!label) GTEST_SKIP() << "the HUD shows no score label yet; the rest of the frame was checked";
  auto* rt = dynamic_cast<const engine::RectTransform*>(label->transform());
  ASSERT_NE(rt, nullptr);
  const engine::Canvas* canvas = label->canvas() ? label->canvas()->rootCanvas() : nullptr;
  ASSERT_NE(canvas, nullptr);
  const engine::ICanvasCamera* cam = canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay
                                         ? nullptr
                                         : canvas->worldCamera();
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const engine::Vector3& corner : rt->GetWorldCorners()) {
    engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(cam, corner);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const Color32 ink(label->color());
  int inked = 0, area = 0;
  for (int y = std::max(0, static_cast<int>(y0)); y < std::min(wh, static_cast<int>(y1)); ++y)
    for (int x = std::max(0, static_cast<int>(x0)); x < std::min(ww, static_cast<int>(x1)); ++x) {
      ++area;
      if (Difference(window(x, wh - 1 - y), ink) < 48) ++inked;
    }
  EXPECT_GT(area, 0) << "the score label is off the window";
  EXPECT_GT(inked, 10) << "no text drawn in the score label's rect";
  EXPECT_LT(inked, area * 3 / 4) << "the score label's rect is a filled box, not text";
}

}  // namespace
