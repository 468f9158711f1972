#pragma once
#include <vector>

#include "engine/math/vector2.h"

// Plain polygon geometry used to clip mask polygons to a graphic's drawn area.
class ImageUtil {
 public:
  // The convex hull of the two polygons' crossings and mutually contained corners; exact for
  // convex inputs. False when either has fewer than 3 points or nothing overlaps.
  static bool PolygonClip(const std::vector<engine::Vector2>& poly1, const std::vector<engine::Vector2>& poly2,
                          std::vector<engine::Vector2>& interPoly);
  // Even-odd test with a ray towards +x: a left edge counts as inside, a right edge not.
  static bool Contains(engine::Vector2 p, const std::vector<engine::Vector2>& vertices);
  static bool Between(float a, float X0, float X1);
  static bool GetIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3, engine::Vector2 p4,
                              engine::Vector2& interPoint);
};

class EdgeUtil {
 public:
  // Gift-wrap hull by smallest turn, clockwise in y-up space; the start point closes the list.
  // Removes the points it picks from `corners`.
  static std::vector<engine::Vector2> CreateConvexOutside(std::vector<engine::Vector2>& corners);
};
