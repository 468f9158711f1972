/*
 * Implements Rect's point tests, overlap tests, normalised mapping and text output. The plain
 * tests compare raw edges, so a flipped rect fails Contains for every point; the allowInverse
 * forms first put the edges in order on copies.
 */
#include "engine/math/rect.h"

#include <cstdio>
#include <ostream>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Shifts the corner by the negative size and then flips the sign: x 5, width -3 becomes x 2, width
// 3, the same span. The shift must come first, while the size is still negative.
Rect OrderMinMax(Rect r) {
  if (r.width < 0.0f) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0.0f) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

}  // namespace

bool Rect::Contains(Vector2 p) const {
  return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
}

bool Rect::Contains(Vector3 point, bool allowInverse) const {
  return allowInverse ? OrderMinMax(*this).Contains(point) : Contains(point);
}

bool Rect::Overlaps(const Rect& o) const {
  return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  if (!allowInverse) return Overlaps(other);
  // Both sides are reordered, since a flipped rect on either one would skew the edge tests.
  return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, Vector2 n) {
  return {Mathf::Lerp(rect.xMin(), rect.xMax(), n.x), Mathf::Lerp(rect.yMin(), rect.yMax(), n.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rect, Vector2 p) {
  return {Mathf::InverseLerp(rect.xMin(), rect.xMax(), p.x),
          Mathf::InverseLerp(rect.yMin(), rect.yMax(), p.y)};
}

std::string Rect::ToString() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, width, height);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) { return os << r.ToString(); }

}  // namespace engine
