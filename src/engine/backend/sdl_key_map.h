#pragma once
#include <cstdint>
#include <optional>

#include "engine/input/key_code.h"

namespace engine {

// The engine key for an SDL key code (SDL_Keycode); nothing for keys the engine has no name
// for, or in a build without SDL.
std::optional<KeyCode> KeyCodeFromSdl(int32_t sdlKey);

}  // namespace engine
