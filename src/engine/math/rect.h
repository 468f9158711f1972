#pragma once
#include <iosfwd>
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// Axis-aligned 2D rectangle from its min corner. Width/height may be negative; the *Min and
// *Max getters then return the raw edges, as the familiar API does.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Moving one edge keeps the opposite edge where it was.
  constexpr void SetXMin(float v) {
    float oldMax = xMax();
    x = v;
    width = oldMax - x;
  }
  constexpr void SetYMin(float v) {
    float oldMax = yMax();
    y = v;
    height = oldMax - y;
  }
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }
  constexpr void SetMin(Vector2 v) {
    SetXMin(v.x);
    SetYMin(v.y);
  }
  constexpr void SetMax(Vector2 v) {
    SetXMax(v.x);
    SetYMax(v.y);
  }
  // These move the whole rect (or resize from the min corner) instead.
  constexpr void SetPosition(Vector2 v) {
    x = v.x;
    y = v.y;
  }
  constexpr void SetSize(Vector2 v) {
    width = v.x;
    height = v.y;
  }
  constexpr void SetCenter(Vector2 v) {
    x = v.x - width * 0.5f;
    y = v.y - height * 0.5f;
  }

  // Min edges inclusive, max edges exclusive. With allowInverse a negative size is treated
  // as flipped instead of containing nothing.
  bool Contains(Vector2 point) const;
  bool Contains(Vector3 point) const { return Contains(Vector2(point)); }
  bool Contains(Vector3 point, bool allowInverse) const;
  // Strict: rects that only share an edge do not overlap.
  bool Overlaps(const Rect& other) const;
  bool Overlaps(const Rect& other, bool allowInverse) const;

  // Normalized (0..1, clamped) coordinates to a point inside the rect, and back.
  static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized);
  static Vector2 PointToNormalized(const Rect& rect, Vector2 point);

  std::string ToString() const;

  // Exact, unlike the vectors: rects are usually layout values, not computed ones.
  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& os, const Rect& r);
};

}  // namespace engine
