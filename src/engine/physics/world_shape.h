#pragma once
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// A collider's volume in world space: an oriented box or a capsule (a sphere is a capsule whose
// segment has no length). Every query and contact works on these, never on components.
struct WorldShape {
  enum class Kind { Box, Capsule };

  Kind kind = Kind::Capsule;
  // Box: centre, orthonormal axes and half sizes along them.
  Vector3 center;
  Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  Vector3 half;
  // Capsule: the core segment and the radius around it.
  Vector3 a, b;
  float radius = 0.0f;

  static WorldShape Box(Vector3 center, const Vector3 (&axes)[3], Vector3 half);
  static WorldShape Capsule(Vector3 a, Vector3 b, float radius);
  static WorldShape Sphere(Vector3 center, float radius) { return Capsule(center, center, radius); }

  Bounds bounds() const;
  // Nearest point of the volume; a point inside comes back unchanged.
  Vector3 ClosestPoint(Vector3 p) const;
  bool Contains(Vector3 p) const;
  // The smallest distance across the volume: a thin box or a small sphere tunnels sooner.
  float Thickness() const;

  // Box frame helpers.
  Vector3 ToLocal(Vector3 p) const;
  Vector3 ToWorld(Vector3 local) const;

  // The same volume carried by a rigid motion: rotation `turn` about `pivot`, then `shift`.
  WorldShape Moved(Vector3 pivot, Quaternion turn, Vector3 shift) const;
  // False when a NaN or an infinity got in (a transform set to garbage): such a shape touches
  // nothing.
  bool IsFinite() const;
};

// The point on segment [a, b] nearest to p, as its parameter in 0..1.
float ClosestParameterOnSegment(Vector3 a, Vector3 b, Vector3 p);
// Parameters s (on p1-q1) and t (on p2-q2) of the closest points of two segments.
void ClosestParametersOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s,
                                 float& t);

// NaN and infinities read as `fallback`; everything else passes.
float FiniteOr(float value, float fallback);
bool IsFinite(Vector3 v);

}  // namespace engine
