#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

// One or more closed outlines (paths) in local x-y. A point is inside when it is inside an odd
// number of paths, so an inner path cuts a hole. Concave outlines are fine.
class PolygonCollider2D : public Collider2D {
  ENGINE_OBJECT(PolygonCollider2D, Collider2D)

  PolygonCollider2D();

  // The first path.
  const std::vector<Vector2>& points() const;
  void set_points(std::vector<Vector2> value);

  int pathCount() const { return static_cast<int>(paths_.size()); }
  void set_pathCount(int count);
  // An empty path for an index out of range (with an error).
  const std::vector<Vector2>& GetPath(int index) const;
  void SetPath(int index, std::vector<Vector2> points);

  bool OverlapPoint(Vector2 point) const override;
  void Fields(FieldVisitor& v) override;

 private:
  std::vector<std::vector<Vector2>> paths_;
};

// Even-odd test of a point against one closed outline.
bool InsidePolygon(const std::vector<Vector2>& outline, Vector2 p);

}  // namespace engine
