// The game in a real window on a virtual X display, played by auto-play: screenshots of the
// cold start's splash, the lobby over the road, the run and the result screen, each checked against
// the headless renderer's capture of the same frame and for the elements the templates place (the
// road, the HUD's score, the splash's, the lobby's and the result's labels and buttons). Skipped,
// with the reason, where no virtual display can run.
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
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/rich_text_label.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "run/boot/auto_play_taps.h"
#include "run/core/game_core.h"
#include "screens/hud/ui_game_score_view.h"
#include "screens/result/ui_game_finish_screen.h"
#include "support/engine_fixture.h"
#include "support/screen_capture.h"
#include "ui/dialogs/preload_ui_logo.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_base.h"
#include "ui/framework/view_id.h"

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

// The root object of a shown screen, or null.
engine::GameObject* ScreenRoot(const char* view) {
  const uint32_t id = ViewID::GetViewID(view);
  auto& managers = H_UIFramework::UIManager::Instance().managerDic;
  auto it = managers.find(id);
  H_UIFramework::ViewBase* root =
      it != managers.end() && it->second ? it->second->GetView(id) : nullptr;
  return root ? root->gameObject() : nullptr;
}

class WindowCaptureTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // What the window showed is kept beside the test when a check failed, to look at.
    if (HasFailure())
      for (const auto& [stage, picture] : kept_)
        engine::WritePngFile("window_capture_" + stage + ".png", *picture);
    kept_.clear();
    driver_.reset();
    EngineTest::TearDown();
  }

  static bool Said(const std::string& what) {
    for (const std::string& line : engine::Transcript::Lines())
      if (line.find(what) != std::string::npos) return true;
    return false;
  }

  // Frames of the window until `done`, for at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
      if (!driver_->RunFrame()) return false;
    return done();
  }
  void RunWindowFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) ASSERT_TRUE(driver_->RunFrame());
  }

  // A screenshot of the window's inside, which must match the headless renderer's capture of
  // the same frame.
  void Shoot(const std::string& stage) {
    SCOPED_TRACE(stage);
    const fs::path dump = dataDir / "screen.xwd";
    const std::string command =
        "xwd -root -silent -display " + display_.name() + " -out '" + dump.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string why;
    std::optional<Screenshot> shot = ReadXwd(dump, why);
    ASSERT_TRUE(shot) << why;
    ASSERT_LE(wx_ + ww_, shot->width);
    ASSERT_LE(wy_ + wh_, shot->height);
    shot_ = std::move(*shot);
    auto picture = std::make_unique<engine::Texture2D>(ww_, wh_);
    for (int y = 0; y < wh_; ++y)
      for (int x = 0; x < ww_; ++x)
        picture->SetPixel(x, wh_ - 1 - y, engine::Color(Window(x, wh_ - 1 - y)));
    kept_.emplace_back(stage, std::move(picture));

    engine::Texture2D* headless = engine::ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_NE(headless, nullptr);
    ASSERT_EQ(headless->width(), ww_);
    ASSERT_EQ(headless->height(), wh_);
    headless_ = headless;
    EXPECT_LE(Unlike({0, 0, ww_, wh_}), ww_ * wh_ / 100)
        << "pixels of the window unlike the headless capture";
  }

  // The window's pixel at (x, y), rows from the bottom as the renderer counts them.
  Color32 Window(int x, int y) const { return shot_.At(wx_ + x, wy_ + wh_ - 1 - y); }

  // Pixels of `area` where the window and the headless capture differ.
  int Unlike(const engine::PixelRect& area) const {
    int off = 0;
    for (int y = area.y0; y < area.y1; ++y)
      for (int x = area.x0; x < area.x1; ++x)
        off += Difference(Window(x, y), Color32(headless_->GetPixel(x, y))) > 8;
    return off;
  }

  // The middle of the lower half, where the camera looks down the road: neither the sky's colour
  // nor black.
  void ExpectTheRoadBelow() {
    int road = 0, samples = 0;
    const Color32 sky = Window(ww_ / 2, wh_ * 9 / 10);
    for (int y = wh_ / 10; y < wh_ * 4 / 10; y += 8)
      for (int x = ww_ * 4 / 10; x < ww_ * 6 / 10; x += 8) {
        ++samples;
        const Color32 c = Window(x, y);
        if (Difference(c, sky) > 40 && Difference(c, Color32(0, 0, 0, 255)) > 20) ++road;
      }
    EXPECT_GT(road, samples * 3 / 4) << "the road is not under the player";
  }

  // Elements under `root` (a screen's or the splash's): each draws in its rect, and the window
  // shows it there as the headless renderer does.
  void ExpectDrawn(engine::GameObject* root, std::initializer_list<const char*> paths) {
    ASSERT_NE(root, nullptr);
    for (const char* path : paths) {
      SCOPED_TRACE(root->name() + "/" + path);
      engine::Transform* found = root->transform()->Find(path);
      ASSERT_NE(found, nullptr);
      engine::GameObject* element = found->gameObject();
      ASSERT_TRUE(element->activeInHierarchy());
      auto* rect = dynamic_cast<engine::RectTransform*>(element->transform());
      ASSERT_NE(rect, nullptr);
      const engine::PixelRect area = testing_support::ScreenRectOf(*rect);
      ASSERT_FALSE(area.empty()) << "off the window";
      EXPECT_LE(Unlike(area), area.width() * area.height() / 100)
          << "the window shows it unlike the headless capture";
      const testing_support::Ink ink = testing_support::InkOf(*element);
      EXPECT_GE(ink.changed, std::max(24, ink.area / 100)) << ink.changed << " of " << ink.area;
    }
  }

  VirtualDisplay display_;
  std::unique_ptr<engine::WindowDriver> driver_;
  int wx_ = 0, wy_ = 0, ww_ = 0, wh_ = 0;
  Screenshot shot_;
  engine::Texture2D* headless_ = nullptr;
  std::vector<std::pair<std::string, std::unique_ptr<engine::Texture2D>>> kept_;
};

TEST_F(WindowCaptureTest, TheWindowShowsTheSplashLobbyRunAndResultAsTheHeadlessRendererDraws) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "built with AddressSanitizer: the system libraries SDL loads for a window "
                  "(D-Bus, the X11 and sound drivers) leak memory of their own";
#endif
  std::string why;
  if (!display_.Start(720, 1280, why)) GTEST_SKIP() << why;
  if (FindOnPath("xwd").empty()) GTEST_SKIP() << "xwd is not installed (Debian package x11-apps)";
  setenv("DISPLAY", display_.name().c_str(), 1);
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
  driver_ = std::make_unique<engine::WindowDriver>(*world, options, settings);
  ASSERT_TRUE(driver_->Configure(why)) << why;
  ASSERT_TRUE(driver_->windowBounds(wx_, wy_, ww_, wh_));
  // Portrait, and on the display.
  EXPECT_GT(wh_, ww_);
  EXPECT_LE(wx_ + ww_, 720);
  EXPECT_LE(wy_ + wh_, 1280);
  EXPECT_EQ(engine::Screen::width(), ww_);

  engine::ContentScenes::Install();
  AutoPlayTaps::Install();
  engine::SceneManager::LoadScene("Boot");

  // The cold start's first splash logo at its full alpha: the game's emblem and name.
  PreLoad_UI_Logo* splash = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        splash = engine::World::Current().FindObjectOfType<PreLoad_UI_Logo>();
        return splash && !splash->logos.empty() && splash->logos[0]->alpha() >= 1.0f;
      },
      10))
      << "no splash logo";
  ASSERT_NO_FATAL_FAILURE(Shoot("splash"));
  ExpectDrawn(splash->gameObject(), {"Logo1", "Logo1/Title"});

  // The lobby over the placed run, before auto-play taps the road.
  ASSERT_TRUE(RunUntil([] { return Said("run: placed") && UIHelper::IsShow("UI_GameLobby"); }, 60))
      << "no lobby within a minute";
  ASSERT_NO_FATAL_FAILURE(RunWindowFor(1.2));
  ASSERT_FALSE(Said("run: playing"));
  ASSERT_NO_FATAL_FAILURE(Shoot("lobby"));
  ExpectTheRoadBelow();
  ExpectDrawn(ScreenRoot("UI_GameLobby"),
              {"LevelWidget/LevelText", "LevelWidget/SongTitle", "LevelWidget/Money", "Hint"});

  ASSERT_TRUE(RunUntil([] { return Said("run: playing"); }, 5)) << "the run did not start";
  ASSERT_NO_FATAL_FAILURE(RunWindowFor(1));
  ASSERT_TRUE(UIHelper::IsShow("UI_GameScore"));
  ASSERT_NO_FATAL_FAILURE(Shoot("run"));
  ExpectTheRoadBelow();
  ExpectDrawn(ScreenRoot("UI_GameScore"), {"ScoreAnim/ScoreBlock/Score", "PauseButton"});
  // The HUD's score, drawn as text inside the label's rect: pixels of its colour there.
  const engine::Graphic* label = ScoreLabel();
  ASSERT_NE(label, nullptr);
  auto* rt = dynamic_cast<const engine::RectTransform*>(label->transform());
  ASSERT_NE(rt, nullptr);
  const engine::PixelRect score = testing_support::ScreenRectOf(*rt);
  const Color32 ink(label->color());
  int inked = 0;
  for (int y = score.y0; y < score.y1; ++y)
    for (int x = score.x0; x < score.x1; ++x) inked += Difference(Window(x, y), ink) < 48;
  const int area = score.width() * score.height();
  EXPECT_GT(area, 0) << "the score label is off the window";
  EXPECT_GT(inked, 10) << "no text drawn in the score label's rect";
  EXPECT_LT(inked, area * 3 / 4) << "the score label's rect is a filled box, not text";

  // The song ends early; the result stands until Next can be pressed, before auto-play taps it.
  GameCore::Instance()->endTime = 0.5f;
  auto nextShown = [] {
    UI_GameFinishManager* manager = UI_GameFinishManager::Instance();
    UI_GameFinishView* view =
        UIHelper::IsShow("UI_GameFinish") && manager ? manager->View() : nullptr;
    engine::Button* next = view ? view->Next.get() : nullptr;
    return next && next->gameObject()->activeInHierarchy() && next->IsInteractable();
  };
  ASSERT_TRUE(RunUntil(nextShown, 20)) << "no result screen with Next";
  ASSERT_NO_FATAL_FAILURE(RunWindowFor(0.5));
  ASSERT_NO_FATAL_FAILURE(Shoot("result"));
  ExpectDrawn(ScreenRoot("UI_GameFinish"),
              {"Title", "Balance/Count", "Stars/Cup1", "Stars/Cup3", "Money/Payout", "Next"});
}

}  // namespace
