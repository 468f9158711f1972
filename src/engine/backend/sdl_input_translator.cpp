/*
 * Turns each SDL event into calls on the engine's input, screen and application interfaces. The
 * left button and the touch fingers draw their ids from one PointerIds, so a mouse press and a
 * finger held together get different numbers. SDL can report one gesture both as mouse and as
 * touch; the copies are dropped by their device id, or a tap would count twice. Handle needs the
 * window size that applies to the event, since mouse positions are scaled by it.
 */
#include "engine/backend/sdl_input_translator.h"

#ifdef MR_HAVE_SDL2
#include <SDL.h>

#include <limits>

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/backend/sdl_key_map.h"
#include "engine/input/input_injector.h"
#endif

namespace engine {

#ifdef MR_HAVE_SDL2
namespace {

// The mouse takes part in the finger numbering under a key no SDL finger uses.
constexpr int64_t kMouseKey = std::numeric_limits<int64_t>::min();

// The centre of window pixel (x, y) in screen coordinates.
Vector2 FromWindow(int x, int y, int windowWidth, int windowHeight) {
  // A window side of zero gives a scale of 1 instead of a division by zero.
  float sx = windowWidth > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(windowWidth)
                             : 1.0f;
  float sy = windowHeight > 0
                 ? static_cast<float>(Screen::height()) / static_cast<float>(windowHeight)
                 : 1.0f;
  // Subtracting y from the height flips the axis, and the half pixel aims at the centre. In a
  // window 100 pixels high at scale 1, y = 0 gives 99.5 and y = 99 gives 0.5.
  return Vector2((static_cast<float>(x) + 0.5f) * sx,
                 (static_cast<float>(windowHeight - y) - 0.5f) * sy);
}

// Finger positions are fractions of the window with y downward, so its size is not needed: y =
// 0.25 on a screen 800 high gives 600.
Vector2 FromNormalized(float x, float y) {
  return Vector2(x * static_cast<float>(Screen::width()),
                 (1.0f - y) * static_cast<float>(Screen::height()));
}

// The left button has no entry because Handle reports it as a touch; -1 makes the caller ignore a
// button.
int MouseButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

void SdlInputTranslator::Handle(const SDL_Event& e, int ww, int wh) {
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit(0);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Empty sizes are skipped, so the Screen keeps its last usable size.
          if (e.window.data1 > 0 && e.window.data2 > 0)
            Screen::SetResolution(e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Application::ReportFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Application::ReportFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          Application::ReportPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          Application::ReportPause(false);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated SDL_KEYDOWN events; only the first may count as a press.
      if (e.key.repeat) break;
      auto key = KeyCodeFromSdl(e.key.keysym.sym);
      if (!key) break;
      if (e.type == SDL_KEYDOWN)
        InputInjector::KeyDown(*key);
      else
        InputInjector::KeyUp(*key);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
      Vector2 p = FromWindow(e.motion.x, e.motion.y, ww, wh);
      // With the left button held, motion drags its touch; otherwise it only moves the mouse.
      if (mouseDown_) {
        if (auto id = pointers_.Find(kMouseKey)) InputInjector::TouchMoved(*id, p);
      } else {
        InputInjector::MouseMove(p);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vector2 p = FromWindow(e.button.x, e.button.y, ww, wh);
      if (e.button.button == SDL_BUTTON_LEFT) {
        // The flag pairs each TouchBegan with one TouchEnded: a second press, or a release without
        // a press, is ignored.
        if (down && !mouseDown_) {
          mouseDown_ = true;
          InputInjector::TouchBegan(pointers_.Press(kMouseKey), p);
        } else if (!down && mouseDown_) {
          mouseDown_ = false;
          if (auto id = pointers_.Release(kMouseKey)) InputInjector::TouchEnded(*id, p);
        }
      } else if (int b = MouseButtonIndex(e.button.button); b >= 0) {
        // The position goes first, so the button change happens where the pointer is now.
        InputInjector::MouseMove(p);
        InputInjector::MouseButton(b, down);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // SDL reports negated amounts for a flipped wheel; this turns them back.
      float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputInjector::Scroll(
          Vector2(static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse
      int64_t key = static_cast<int64_t>(e.tfinger.fingerId);
      Vector2 p = FromNormalized(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) {
        // Press would return the old id for a finger already down, and its touch would begin a
        // second time.
        if (!pointers_.Find(key)) InputInjector::TouchBegan(pointers_.Press(key), p);
      } else if (e.type == SDL_FINGERMOTION) {
        // Motion of a finger that is not down has no id and is dropped.
        if (auto id = pointers_.Find(key)) InputInjector::TouchMoved(*id, p);
      } else if (auto id = pointers_.Release(key)) {
        InputInjector::TouchEnded(*id, p);
      }
      break;
    }
    default:
      break;
  }
}
#else
void SdlInputTranslator::Handle(const SDL_Event&, int, int) {}
#endif

}  // namespace engine
