/*
 * Drives a world in real time through an SDL window. Configure applies the options, opens the
 * window and hooks its Present into the world through the WindowPresenter system; Run then boots
 * the game and repeats RunFrame. A frame goes from window events to World::Frame, which reaches
 * Present at its draw step, and ends with the mixer and a sleep. Configure must succeed first:
 * without a window RunFrame returns false and Run returns 2.
 */
#include "engine/backend/window_driver.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <thread>

#include "engine/app/app_state.h"
#include "engine/app/screen.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/frame_timer.h"
#include "engine/backend/headless_driver.h"
#include "engine/backend/sdl_audio_output.h"
#include "engine/backend/sdl_input_translator.h"
#include "engine/core/log.h"
#include "engine/render/raster_target.h"
#include "engine/render/raster_workers.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/world.h"
#include "engine/scene/world_system.h"

#ifdef MR_HAVE_SDL2
#include <SDL.h>
#endif

namespace engine {

namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// The SDL window, its renderer and streaming texture, and the frame drawn last.
struct WindowDriver::Window {
  RasterTarget frame;
  RasterWorkers workers;
  SdlInputTranslator input;
  FrameTimer timer;
  std::unique_ptr<SdlAudioOutput> sound;
  // Built on a reference to *sound, so it must go before the sound does; Close resets them in that
  // order.
  std::unique_ptr<AudioMixer> mixer;
#ifdef MR_HAVE_SDL2
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
#endif

  explicit Window(double maxDelta) : timer(maxDelta) {}
  ~Window() { Close(); }

  // Runs again from the destructor after a failed Open, so the handles are nulled at the end and a
  // second call finds nothing to free.
  void Close() {
    mixer.reset();
    sound.reset();
#ifdef MR_HAVE_SDL2
    // SDL frees textures along with their renderer, so the texture must go first or its handle
    // would be stale.
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) {
      SDL_DestroyWindow(window);
      // The video subsystem is held only while a window exists; failures in Open before that point
      // give it back themselves.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      // SDL shuts down fully only when no other subsystem is still running.
      if (SDL_WasInit(0) == 0) SDL_Quit();
    }
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
#endif
  }

  bool Open(const std::string& title, std::string& error) {
#ifdef MR_HAVE_SDL2
    // Without a display SDL's own probing prints warnings of its libraries; say it once instead.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A non-empty SDL_VIDEODRIVER skips this check, so a driver chosen by name can run without a
    // display.
    if (!(asked && *asked) && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
      error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot initialise SDL video (is there a display?): ") + SDL_GetError();
      return false;
    }
    // Without a display SDL falls back to drivers that show nothing; only take those when
    // asked for by name (SDL_VIDEODRIVER), as tests and display-less runs do.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string current = driver ? driver : "";
    if ((current == "offscreen" || current == "dummy") &&
        !(asked && SDL_strcasecmp(current.c_str(), asked) == 0)) {
      error = "no display to open a window on (SDL has only its '" + current +
              "' video driver; set SDL_VIDEODRIVER=" + current + " to run without a display)";
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    // A phone-sized screen rarely fits a desktop: shrink, keeping the shape.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      // The smallest ratio wins, and 1.0 keeps small screens from growing. A 1080 by 1920 screen
      // on a 1920 by 1080 desktop gets 1080 * 0.95 / 1920, about 0.534, so the window is about 577
      // by 1026.
      double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.95 / h});
      w = std::max(1, static_cast<int>(w * fit));
      h = std::max(1, static_cast<int>(h * fit));
    }
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE);
    if (!window) {
      error = std::string("cannot open the window: ") + SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    renderer = SDL_CreateRenderer(window, -1, 0);
    // Falls back to SDL's software renderer when no default one can be made.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      error = std::string("cannot draw into the window: ") + SDL_GetError();
      Close();
      return false;
    }
    // The window may not have the size asked for, so the Screen takes the real one.
    SDL_GetWindowSize(window, &w, &h);
    Screen::SetResolution(w, h);
    return true;
#else
    (void)title;
    error = "this build has no window backend (SDL2 was not found)";
    return false;
#endif
  }

  // Missing sound is only a warning: sound and mixer stay null, and RunFrame then skips the
  // mixing.
  void OpenSound() {
    AudioMixer::Settings mixing;
    std::string error;
    sound = SdlAudioOutput::Open(mixing.bufferFrames, error);
    if (!sound) {
      Log::Warning("Window: " + error);
      return;
    }
    mixer = std::make_unique<AudioMixer>(*sound, mixing);
  }

  void PumpEvents() {
#ifdef MR_HAVE_SDL2
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      int w = 0, h = 0;
      // Read anew for each event, because a resize in the same batch changes how later mouse
      // positions scale.
      SDL_GetWindowSize(window, &w, &h);
      input.Handle(e, w, h);
    }
#endif
  }

  // Renders the world at the Screen size and shows it stretched over the window.
  void Present() {
    int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    if (frame.width() != w || frame.height() != h) frame.Resize(w, h);
    // Drawn before anything that can fail in SDL, so lastFrame() has the picture even if it cannot
    // be shown.
    WorldRenderer::RenderScreen(frame, &workers);
#ifdef MR_HAVE_SDL2
    if (!renderer) return;
    if (!texture || textureWidth != w || textureHeight != h) {
      if (texture) SDL_DestroyTexture(texture);
      texture =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
      textureWidth = w;
      textureHeight = h;
      // The texture stays null here, so the next frame tries again.
      if (!texture) {
        Log::Error(std::string("Window: cannot make the frame texture: ") + SDL_GetError());
        return;
      }
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    // The frame's rows run bottom to top; the texture's top to bottom.
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // Copied row by row because the pitch may exceed the row's own bytes. With h = 3, texture row
    // 0 takes frame row 2.
    for (int y = 0; y < h; ++y)
      std::memcpy(
          static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch),
          frame.colorAt(0, h - 1 - y), rowBytes);
    SDL_UnlockTexture(texture);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
#endif
  }
};

namespace {
// The frame's draw step: the world's last system phase, run by World::Frame.
class WindowPresenter : public WorldSystem {
 public:
  std::function<void()> present;
  int Order() const override { return 1 << 20; }
  void Render() override {
    if (!present) return;
    // A drawing error is logged and stops here, so it costs one picture and not the rest of the
    // world's frame.
    try {
      present();
    } catch (const std::exception& e) {
      Log::Error(std::string("Window: drawing the frame failed: ") + e.what());
    }
  }
};
}  // namespace

WindowDriver::WindowDriver(World& world, const DriverOptions& options, WindowSettings settings)
    : world_(world), options_(options), settings_(std::move(settings)) {
  if (!settings_.clock) settings_.clock = SteadySeconds;
}

WindowDriver::~WindowDriver() {
  // The presenter belongs to the world and can outlive the driver, while its callback holds a
  // plain pointer to the Window. Clearing it keeps later frames from drawing through freed memory.
  // FindSystem may return null when Configure never got that far.
  if (WindowPresenter* p = world_.FindSystem<WindowPresenter>()) p->present = nullptr;
}

bool WindowDriver::Configure(std::string& error) {
  // Borrowed only for its Configure, so both drivers apply the options alike; its frame loop is
  // not used.
  HeadlessDriver settings(world_, options_);
  if (!settings.Configure(error)) return false;
  // Held locally until it has opened, so a failure leaves window_ as it was.
  auto window = std::make_unique<Window>(settings_.maxDelta);
  std::string title = settings_.title.empty() ? App().productName : settings_.title;
  // The caller reports the failure.
  if (!window->Open(title, error)) return false;
  if (settings_.sound) window->OpenSound();
  window_ = std::move(window);
  world_.System<WindowPresenter>().present = [w = window_.get()] { w->Present(); };
  window_->timer.Start(settings_.clock());
  return true;
}

const RasterTarget& WindowDriver::lastFrame() const {
  // Gives callers a valid reference even before a window exists.
  static const RasterTarget kNone;
  return window_ ? window_->frame : kNone;
}

bool WindowDriver::windowBounds(int& x, int& y, int& width, int& height) const {
#ifdef MR_HAVE_SDL2
  if (!window_ || !window_->window) return false;
  SDL_GetWindowPosition(window_->window, &x, &y);
  SDL_GetWindowSize(window_->window, &width, &height);
  return true;
#else
  (void)x, (void)y, (void)width, (void)height;
  return false;
#endif
}

bool WindowDriver::RunFrame() {
  // Comes first because the input calls made from the events act on the current world.
  world_.MakeCurrent();
  AppState& app = App();
  if (!window_ || app.quitRequested) return false;
  window_->PumpEvents();
  // A close request among the events ends the run before another frame is simulated.
  if (app.quitRequested) return false;
  double start = settings_.clock();
  world_.Frame(window_->timer.Tick(start));
  ++framesRun_;
  // The last argument is true while the app is paused or out of focus, which holds the sound.
  if (window_->mixer)
    window_->mixer->Update(world_.System<AudioSystem>(), app.paused || !app.focused);
  if (settings_.pace) {
    int fps = app.targetFrameRate > 0 ? app.targetFrameRate : 60;
    // The wait counts from the frame's start, so work is subtracted: at 60 frames a second, 10 ms
    // of work leaves about 6.7 ms to sleep, and a slow frame sleeps not at all.
    double left = start + 1.0 / fps - settings_.clock();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
  }
  return !app.quitRequested;
}

int WindowDriver::Run(const std::function<void()>& boot) {
  world_.MakeCurrent();
  if (boot) World::SafeCall(nullptr, "boot", boot);
  if (!window_) return 2;
  // Started again after boot, so loading time does not enter the first delta.
  window_->timer.Start(settings_.clock());
  // Frame times are sums of deltas; a limit met to within rounding counts as met.
  auto timeLeft = [this] {
    // A negative limit means none. With a limit of 2 seconds, a time of 1.9999999995 already ends
    // the run, where an exact test would add a frame.
    return options_.seconds < 0 || world_.time().unscaledTime < options_.seconds - 1e-9;
  };
  // The count is not reset here, so frames already run through RunFrame use up part of the limit.
  while ((options_.frames < 0 || framesRun_ < options_.frames) && timeLeft())
    if (!RunFrame()) break;
  AppState& app = App();
  // Reaching a limit is a normal end and gives 0; a quit passes on the game's own code.
  return app.quitRequested ? app.quitExitCode : 0;
}

}  // namespace engine
