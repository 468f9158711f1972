/*
 * Runs the window driver against real SDL, but with video drivers that need no display. Tests push
 * SDL events into its queue, let the driver run a frame, and read the result from the engine's
 * input, screen and application state. The clock is supplied by the fixture, so frame counts and
 * times are exact. Where no such video driver works the tests skip themselves, and without the SDL
 * headers a single skipped test takes their place. A table test of the key mapping needs no
 * window.
 */
#include "engine/backend/window_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/app_state.h"
#include "engine/app/screen.h"
#include "engine/backend/sdl_key_map.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/raster_target.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>
#define WINDOW_TEST_HAS_SDL 1
#endif

namespace engine {
namespace {

#ifdef WINDOW_TEST_HAS_SDL

// A window driver under SDL's display-less video drivers, on a clock that moves a 60th of a
// second per reading, so frames are deterministic.
class WindowDriverTest : public testing_support::EngineTest {
 protected:
  // Open overwrites this environment variable, so its value is kept here for TearDown to restore.
  void SetUp() override {
    EngineTest::SetUp();
    if (const char* v = std::getenv("SDL_VIDEODRIVER")) savedDriver_ = v;
  }
  void TearDown() override {
    // The driver goes first: it was built on the world, and its clock calls back into this
    // fixture.
    driver.reset();
    if (savedDriver_)
      setenv("SDL_VIDEODRIVER", savedDriver_->c_str(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    EngineTest::TearDown();
  }

  // Tries one video driver after the other and returns true with the first that configures. On
  // failure no driver is left, and error holds the text for the skip message.
  bool Open(DriverOptions options = {}) {
    options.dataDir = dataDir.string();
    WindowSettings settings;
    settings.pace = false;
    settings.sound = false;
    // Each reading moves the clock on, so a frame's length does not depend on the machine.
    settings.clock = [this] { return now_ += 1.0 / 60.0; };
    for (const char* video : {"dummy", "offscreen"}) {
      setenv("SDL_VIDEODRIVER", video, 1);
      driver = std::make_unique<WindowDriver>(*world, options, settings);
      if (driver->Configure(error)) return true;
    }
    driver.reset();
    return false;
  }

  // SDL returns 1 only for an event it queued; 0 means filtered and a negative value an error. The
  // assertion leaves this helper alone, so the calling test carries on.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event MouseButton(bool down, uint8_t button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1, unlike the pixels of mouse
  // events.
  static SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event WindowEvent(uint8_t event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
  }

  std::unique_ptr<WindowDriver> driver;
  std::string error;

 private:
  double now_ = 0;
  std::optional<std::string> savedDriver_;
};

// A macro rather than a function because GTEST_SKIP returns from the function it stands in, which
// must be the test body.
#define OPEN_OR_SKIP(...) \
  if (!Open(__VA_ARGS__)) GTEST_SKIP() << "SDL video is not available here: " << error

TEST_F(WindowDriverTest, RunsTheFrameLoopAndDrawsEachFrameIntoTheWindow) {
  DriverOptions options;
  options.frames = 3;
  OPEN_OR_SKIP(options);
  int screenWidth = Screen::width(), screenHeight = Screen::height();
  EXPECT_GT(screenWidth, 0);
  // The callback sets up the scene that the frames then draw; its camera clears to red, which the
  // pixel check below looks for.
  int code = driver->Run(
      [] { GameObject::New("Main")->AddComponent<Camera>()->backgroundColor = Color::red(); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(driver->framesRun(), 3);
  EXPECT_EQ(world->time().frameCount, 3);
  // Three frames at a 60th of a second each make 0.05 s.
  EXPECT_NEAR(world->time().unscaledTime, 3.0 / 60.0, 1e-9);
  const RasterTarget& frame = driver->lastFrame();
  ASSERT_EQ(frame.width(), screenWidth);
  ASSERT_EQ(frame.height(), screenHeight);
  EXPECT_EQ(frame.GetPixel(screenWidth / 2, screenHeight / 2), Color32(255, 0, 0, 255));
}

TEST_F(WindowDriverTest, StopsAtTheTimeLimit) {
  DriverOptions options;
  options.seconds = 0.25;
  OPEN_OR_SKIP(options);
  EXPECT_EQ(driver->Run(nullptr), 0);
  // 0.25 s at 60 frames a second is 15 frames.
  EXPECT_EQ(driver->framesRun(), 15);
}

TEST_F(WindowDriverTest, SdlEventsReachTheEnginesInput) {
  OPEN_OR_SKIP();
  ASSERT_TRUE(driver->RunFrame());  // the window's own opening events
  const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
  // Looks a touch up by its finger id, so the checks do not rely on the order of the list.
  auto touch = [](int finger) -> std::optional<Touch> {
    for (const Touch& t : Input::touches())
      if (t.fingerId == finger) return t;
    return std::nullopt;
  };

  Push(MouseButton(true, SDL_BUTTON_LEFT, 10, 20));
  ASSERT_TRUE(driver->RunFrame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
  // SDL counts y down from the top and the engine up from the bottom, and a mouse position means
  // the centre of its pixel: (10, 20) becomes (10.5, h - 20.5).
  EXPECT_EQ(touch(0)->position, Vector2(10.5f, h - 20.5f));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // mirrored from the first touch

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 30;
  motion.motion.y = 40;
  Push(motion);
  Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  ASSERT_TRUE(driver->RunFrame());
  ASSERT_EQ(Input::touchCount(), 2);
  // With the left button held, mouse motion moves the touch that the press began.
  EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(0)->position, Vector2(30.5f, h - 40.5f));
  ASSERT_TRUE(touch(1));  // the finger takes the next free id
  // A quarter of the way down from the top is three quarters up from the bottom. No half pixel is
  // added here, as the finger's position is already a fraction.
  EXPECT_EQ(touch(1)->position, Vector2(0.5f * w, 0.75f * h));

  Push(MouseButton(false, SDL_BUTTON_LEFT, 30, 40));
  Push(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  ASSERT_TRUE(driver->RunFrame());
  EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Ended);
  // An ended touch stays visible for one frame, so that game code can see it, and is gone in the
  // next.
  ASSERT_TRUE(driver->RunFrame());
  EXPECT_EQ(Input::touchCount(), 0);

  Push(Key(true, SDLK_a));
  Push(Key(true, SDLK_ESCAPE));
  Push(Key(true, SDLK_CAPSLOCK));  // no engine key: ignored
  ASSERT_TRUE(driver->RunFrame());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Push(Key(true, SDLK_a, true));  // auto-repeat is not a new press
  ASSERT_TRUE(driver->RunFrame());
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  Push(Key(false, SDLK_a));
  ASSERT_TRUE(driver->RunFrame());
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));

  // Only the left button acts as a touch; the right one shows up as mouse button 1, with the
  // pointer's position.
  Push(MouseButton(true, SDL_BUTTON_RIGHT, 5, 6));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  Push(wheel);
  ASSERT_TRUE(driver->RunFrame());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(5.5f, h - 6.5f, 0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));

  Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 200));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_TRUE(driver->RunFrame());
  EXPECT_EQ(Screen::width(), 300);
  EXPECT_EQ(Screen::height(), 200);
  // The frame that receives the resize is already drawn at the new size.
  EXPECT_EQ(driver->lastFrame().width(), 300);
  EXPECT_FALSE(App().focused);

  int frames = driver->framesRun();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // A quit event makes RunFrame return false before the frame counts, so the number of frames
  // stays as it was.
  EXPECT_FALSE(driver->RunFrame());
  EXPECT_EQ(driver->framesRun(), frames);
  EXPECT_TRUE(App().quitRequested);
  EXPECT_EQ(App().quitExitCode, 0);
}

TEST_F(WindowDriverTest, ClosingBeforeTheFirstFrameEndsTheRunWithExitZero) {
  DriverOptions options;
  // The limit is far above what is expected, so only the quit event can explain a run of 0 frames.
  options.frames = 100;
  OPEN_OR_SKIP(options);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_EQ(driver->Run(nullptr), 0);
  EXPECT_EQ(driver->framesRun(), 0);
  EXPECT_TRUE(App().quitRequested);
}

TEST(SdlKeyMapTest, KeysMapToTheEnginesNames) {
  struct Case {
    SDL_Keycode sdl;
    // Empty where the engine has no key for the SDL one.
    std::optional<KeyCode> expected;
  };
  // Different SDL keys may share one engine key: both Enter keys give Return, and the back key
  // gives Escape. Function keys are checked up to F12, and F13 has no match.
  const Case cases[] = {
      {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},
      {SDLK_SPACE, KeyCode::Space},
      {SDLK_RETURN, KeyCode::Return},
      {SDLK_KP_ENTER, KeyCode::Return},
      {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_BACKSPACE, KeyCode::Backspace},
      {SDLK_UP, KeyCode::UpArrow},
      {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_F1, KeyCode::F1},
      {SDLK_F12, KeyCode::F12},
      {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RALT, KeyCode::RightAlt},
      {SDLK_CAPSLOCK, std::nullopt},
      {SDLK_F13, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromSdl(c.sdl), c.expected) << SDL_GetKeyName(c.sdl);
}

#else

// Keeps the gap visible in the test report, where leaving the tests out would go unnoticed.
TEST(WindowDriverTest, NeedsSdlHeaders) { GTEST_SKIP() << "SDL2 headers are not installed"; }

#endif

}  // namespace
}  // namespace engine
