/*
 * Computes the overlap of two polygons and the convex hull of a point set. PolygonClip collects
 * edge crossings from GetIntersection and the corners that Contains finds inside the other
 * polygon, then CreateConvexOutside wraps them in a hull. With a concave input that hull can cover
 * more than the real overlap.
 */
#include "ui/graphics/image_util.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;

bool ImageUtil::Contains(Vector2 p, const std::vector<Vector2>& vertices) {
  const size_t n = vertices.size();
  bool inside = false;
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = vertices[i], b = vertices[(i + 1) % n];
    // The range is half-open, so a corner where the outline passes through counts for one of its
    // two edges. Horizontal edges never straddle, which keeps b.y - a.y below from being zero.
    bool straddles = (a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y);
    if (straddles && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

bool ImageUtil::Between(float a, float X0, float X1) {
  double d0 = static_cast<double>(a) - X0, d1 = static_cast<double>(a) - X1;
  // The first half covers X1 <= a <= X0 and the second X0 <= a <= X1, so callers need not sort the
  // segment ends.
  return (d0 < 1e-8 && d1 > -1e-8) || (d1 < 1e-6 && d0 > -1e-8);
}

bool ImageUtil::GetIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2& interPoint) {
  interPoint = Vector2::zero();
  const bool vertical12 = std::fabs(p1.x - p2.x) < 1e-6f, vertical34 = std::fabs(p3.x - p4.x) < 1e-6f;
  if (vertical12 && vertical34) return false;
  if (vertical12) {
    if (!Between(p1.x, p3.x, p4.x)) return false;
    float y = p3.y + (p1.x - p3.x) * (p4.y - p3.y) / (p4.x - p3.x);
    if (!Between(y, p1.y, p2.y)) return false;
    interPoint = {p1.x, y};
    return true;
  }
  if (vertical34) {
    if (!Between(p3.x, p1.x, p2.x)) return false;
    float y = p1.y + (p3.x - p1.x) * (p2.y - p1.y) / (p2.x - p1.x);
    if (!Between(y, p3.y, p4.y)) return false;
    interPoint = {p3.x, y};
    return true;
  }
  float k1 = (p2.y - p1.y) / (p2.x - p1.x), k2 = (p4.y - p3.y) / (p4.x - p3.x);
  // Parallel segments report no crossing, even where they lie on top of each other.
  if (std::fabs(k1 - k2) < 1e-6f) return false;
  // Sets both line equations equal and solves for x. For (0,0)-(2,2) and (0,2)-(2,0) the slopes
  // are 1 and -1, so x = 2 / 2 = 1, and y follows as 1.
  float x = ((p3.y - p1.y) - (p3.x * k2 - p1.x * k1)) / (k1 - k2);
  if (!Between(x, p1.x, p2.x) || !Between(x, p3.x, p4.x)) return false;
  interPoint = {x, p1.y + k1 * (x - p1.x)};
  return true;
}

bool ImageUtil::PolygonClip(const std::vector<Vector2>& poly1, const std::vector<Vector2>& poly2,
                            std::vector<Vector2>& interPoly) {
  interPoly.clear();
  if (poly1.size() < 3 || poly2.size() < 3) return false;
  std::vector<Vector2> collected;
  const size_t n1 = poly1.size(), n2 = poly2.size();
  for (size_t i = 0; i < n1; ++i)
    for (size_t j = 0; j < n2; ++j) {
      Vector2 hit;
      if (GetIntersection(poly1[i], poly1[(i + 1) % n1], poly2[j], poly2[(j + 1) % n2], hit)) collected.push_back(hit);
    }
  for (const Vector2& p : poly1)
    if (Contains(p, poly2)) collected.push_back(p);
  for (const Vector2& p : poly2)
    if (Contains(p, poly1)) collected.push_back(p);
  if (collected.empty()) return false;
  interPoly = EdgeUtil::CreateConvexOutside(collected);
  return true;
}

namespace {
float UnsignedAngle(Vector2 u, Vector2 v) {
  double denom = std::sqrt(static_cast<double>(u.sqrMagnitude()) * v.sqrMagnitude());
  if (denom < 1e-15) return 0;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  double c = std::clamp(static_cast<double>(Vector2::Dot(u, v)) / denom, -1.0, 1.0);
  return static_cast<float>(std::acos(c) * 57.29578);
}
}  // namespace

std::vector<Vector2> EdgeUtil::CreateConvexOutside(std::vector<Vector2>& corners) {
  std::vector<Vector2> result;
  if (corners.empty()) return result;
  // The leftmost point is on the hull for certain. With no point further left, the smallest turn
  // from straight up gives the next clockwise edge.
  Vector2 start = corners[0];
  for (const Vector2& p : corners)
    if (p.x < start.x) start = p;
  // start stays in corners, so the walk can pick it again and close the outline.
  result.push_back(start);
  Vector2 current = start, direction(0, 1);
  // Each pass removes one point, so the walk ends even when start itself was picked already.
  while (!corners.empty()) {
    int pick = -1;
    float best = 0;
    for (int i = 0; i < static_cast<int>(corners.size()); ++i) {
      Vector2 d = corners[i] - current;
      // Copies of the current point have no direction and would win with angle 0.
      if (d.sqrMagnitude() < 1e-10f) continue;
      float angle = UnsignedAngle(direction, d);
      if (pick < 0 || angle < best) {
        pick = i;
        best = angle;
      }
    }
    Vector2 next = pick >= 0 ? corners[pick] : Vector2::zero();
    const size_t n = result.size();
    // A middle point on a straight run is dropped: after (0,0) and (0,1), picking (0,2) removes
    // (0,1).
    if (n >= 2 && UnsignedAngle(next - result[n - 2], result[n - 1] - result[n - 2]) == 0) result.pop_back();
    result.push_back(next);
    if (pick >= 0) corners.erase(corners.begin() + pick);
    direction = next - current;
    current = next;
    if ((next - start).sqrMagnitude() < 1e-10f || pick < 0) break;
  }
  return result;
}
