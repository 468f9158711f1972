#pragma once
// Screen captures for screen tests: what the software renderer draws of the current world, and
// whether an element of a shown screen puts ink where its template places it.
#include "engine/render/pixel_rect.h"
#include "engine/render/raster_target.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace testing_support {

// The screen as of the last canvas update, at the screen's size.
engine::RasterTarget CaptureScreen();

// The element's rectangle on the screen in pixels (rows bottom to top), clipped to the screen.
engine::PixelRect ScreenRectOf(const engine::RectTransform& rect);

// What an element draws inside its own rectangle: the pixels there that change when the
// element (with its children) is switched off. The element is switched back on afterwards.
struct Ink {
  int changed = 0;
  int area = 0;
  double share() const { return area > 0 ? static_cast<double>(changed) / area : 0.0; }
};
Ink InkOf(engine::GameObject& element);

// True when every pixel of the capture has one colour.
bool IsBlank(const engine::RasterTarget& capture);

}  // namespace testing_support
