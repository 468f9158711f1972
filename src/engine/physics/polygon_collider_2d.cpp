/*
 * Keeps a collider's outlines and tells whether a point lies in them, by an even-odd count at two
 * levels: edges within a path, then paths within the collider. Indexed access is range-checked
 * against pathCount(), and a refused call logs an error and leaves the stored paths alone. The
 * points are kept in local space, so OverlapPoint converts its argument first.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <cmath>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {

ENGINE_REGISTER(PolygonCollider2D);

namespace {
const std::vector<Vector2>& EmptyPath() {
  // The static gives the getters something that outlives the call to refer to when no path exists.
  static const std::vector<Vector2> empty;
  return empty;
}
bool Finite(const std::vector<Vector2>& pts) {
  for (const Vector2& p : pts)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}
}  // namespace

// A new collider is a unit square, so it is never an empty hit area by accident.
PolygonCollider2D::PolygonCollider2D()
    : paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

const std::vector<Vector2>& PolygonCollider2D::points() const {
  return paths_.empty() ? EmptyPath() : paths_.front();
}

void PolygonCollider2D::set_points(std::vector<Vector2> value) {
  // SetPath refuses an index at or past pathCount(), so slot 0 has to exist first.
  if (paths_.empty()) paths_.emplace_back();
  SetPath(0, std::move(value));
}

void PolygonCollider2D::set_pathCount(int count) {
  if (count < 0) {
    Log::Error("PolygonCollider2D.pathCount must not be negative", this);
    return;
  }
  // Growing appends empty paths, which contain no point until they are filled; shrinking drops
  // paths from the end.
  paths_.resize(static_cast<size_t>(count));
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) {
    Log::Error("PolygonCollider2D.GetPath: no path " + std::to_string(index), this);
    return EmptyPath();
  }
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0 || index >= pathCount()) {
    Log::Error("PolygonCollider2D.SetPath: no path " + std::to_string(index), this);
    return;
  }
  if (!Finite(points)) {
    Log::Error("PolygonCollider2D.SetPath: points must be finite; path kept", this);
    return;
  }
  paths_[static_cast<size_t>(index)] = std::move(points);
}

bool PolygonCollider2D::OverlapPoint(Vector2 point) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  Vector2 p = ToLocal(point);
  bool inside = false;
  for (const auto& path : paths_)
    if (InsidePolygon(path, p)) inside = !inside;
  return inside;
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("paths", paths_);
}

bool InsidePolygon(const std::vector<Vector2>& outline, Vector2 p) {
  bool inside = false;
  size_t n = outline.size();
  if (n < 3) return false;
  // j trails i by one and starts at the last point, so the closing edge is tested too.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Vector2 a = outline[i], b = outline[j];
    // Crossing count of a ray towards +x; half-open edges count shared vertices once.
    if ((a.y > p.y) != (b.y > p.y)) {
      // The x at which the edge reaches height p.y. The ends lie on different sides of it, so b.y
      // - a.y is not zero. For a = (0, 0), b = (2, 4) and p.y = 1, x is 0.5.
      float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

}  // namespace engine
