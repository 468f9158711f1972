/*
 * Draws the current world into a pixel buffer and measures what one element adds to the picture.
 * InkOf captures the screen with the element on and then off, and counts the pixels that differ
 * inside the rectangle ScreenRectOf gives for it.
 */
#include "support/screen_capture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/screen.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace testing_support {

engine::RasterTarget CaptureScreen() {
  engine::RasterTarget target(engine::Screen::width(), engine::Screen::height());
  engine::WorldRenderer::RenderScreen(target);
  return target;
}

engine::PixelRect ScreenRectOf(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  // Starting at the infinities lets the first corner replace all four, and the corners may come in
  // any order.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const engine::Vector3& corner : corners) {
    const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corner);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  const engine::PixelRect screen{0, 0, engine::Screen::width(), engine::Screen::height()};
  // Rounds outward so partly covered pixels are included: 10.2 to 19.5 becomes 10 to 20.
  return engine::PixelRect{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                           static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))}
      .Intersect(screen);
}

Ink InkOf(engine::GameObject& element) {
  Ink ink;
  auto* rect = dynamic_cast<engine::RectTransform*>(element.transform());
  if (!rect) return ink;
  engine::Canvas::ForceUpdateCanvases();
  const engine::RasterTarget with = CaptureScreen();
  const engine::PixelRect area = ScreenRectOf(*rect);
  // An element that was already off gives two equal captures, so no ink, and stays off.
  const bool wasActive = element.activeSelf();
  element.SetActive(false);
  // A capture shows the last canvas update, so without this one the element could still be in the
  // second picture.
  engine::Canvas::ForceUpdateCanvases();
  const engine::RasterTarget without = CaptureScreen();
  element.SetActive(wasActive);
  engine::Canvas::ForceUpdateCanvases();
  // An element wholly off the screen keeps an area of 0, which share() reports as 0.
  if (area.empty()) return ink;
  ink.area = area.width() * area.height();
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x)
      if (std::memcmp(with.colorAt(x, y), without.colorAt(x, y), 4) != 0) ++ink.changed;
  return ink;
}

bool IsBlank(const engine::RasterTarget& capture) {
  const std::vector<uint8_t>& c = capture.colors();
  // Compares each pixel of four bytes with the first; an empty capture counts as blank.
  for (size_t i = 4; i + 4 <= c.size(); i += 4)
    if (std::memcmp(&c[i], &c[0], 4) != 0) return false;
  return true;
}

}  // namespace testing_support
