#pragma once
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

// Html-style colour strings.
struct ColorUtility {
  // Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (case-insensitive hex, alpha defaults
  // to opaque) and a few basic colour names. On failure `color` is left untouched.
  static bool TryParseHtmlString(std::string_view html, Color& color);
  // Upper-case hex without '#', channels clamped and rounded like Color32.
  static std::string ToHtmlStringRGB(Color color);
  static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
