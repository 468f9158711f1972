/*
 * Translates in three steps: letters and digits by a plain cast, named keys by a switch, and
 * function keys by their distance from F1. A key that matches none gives an empty result, which
 * the input translator drops.
 */
#include "engine/backend/sdl_key_map.h"

#ifdef MR_HAVE_SDL2
#include <SDL.h>
#endif

namespace engine {

std::optional<KeyCode> KeyCodeFromSdl(int32_t key) {
#ifdef MR_HAVE_SDL2
  // Printable keys share their ASCII codes (letters in lower case) with the engine's.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
    return static_cast<KeyCode>(key);
  // SDL codes for arrows and modifiers lie outside ASCII, so they need a table.
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    // Keypad Enter counts as Return; the game cannot tell them apart.
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    // The Back key, as on Android phones, arrives as Escape.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    default:
      break;
  }
  // The offset relies on both enumerations running in order: F3 is 2 past F1.
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
#else
  (void)key;
#endif
  return std::nullopt;
}

}  // namespace engine
