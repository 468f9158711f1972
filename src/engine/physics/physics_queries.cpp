// The ray, sphere and overlap queries of PhysicsWorld.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/math/ray.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_contact.h"
#include "engine/physics/shape_raycast.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Infinity is a valid maxDistance and only NaN is refused. A negative distance passes here, and
// Cast then reports no hits without logging. The direction's squared length must exceed 1e-20, so
// its length must be above about 1e-10 before it is normalised.
bool Usable(const char* what, Vector3 origin, Vector3 direction, float radius,
            float maxDistance) {
  if (IsFinite(origin) && IsFinite(direction) && direction.sqrMagnitude() > 1e-20f &&
      std::isfinite(radius) && radius >= 0.0f && !std::isnan(maxDistance))
    return true;
  Log::Error(std::string(what) +
             ": the origin, direction, radius or distance is not usable (NaN, infinite, zero "
             "direction or negative radius); nothing is hit");
  return false;
}

void SortByDistance(std::vector<RaycastHit>& hits) {
  // The sort is stable, so hits at equal distances keep the order in which their colliders were
  // registered.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
}

}  // namespace

bool PhysicsWorld::Sees(const Collider& c, int layerMask, bool triggers) const {
  if (!c.isActiveAndEnabled()) return false;
  if ((layerMask & LayerBit(c.gameObject()->layer())) == 0) return false;
  return triggers || !c.isTrigger();
}

// The loop behind the four casts. It calls visit for each hit in registration order, not by
// distance, so callers must pick the nearest or sort. A visit that returns false ends the scan.
// The result is false only when the arguments were refused or the distance is negative; true does
// not mean that anything was hit.
template <class Visit>
bool PhysicsWorld::Cast(const char* what, Vector3 origin, Vector3 direction, float radius,
                        float maxDistance, int layerMask, QueryTriggerInteraction q,
                        Visit&& visit) const {
  if (!Usable(what, origin, direction, radius, maxDistance)) return false;
  if (maxDistance < 0.0f) return false;
  Vector3 dir = direction.normalized();
  Ray ray(origin, dir);
  bool triggers = HitsTriggers(q);
  for (const auto& ref : colliders_) {
    const Collider* c = ref.get();
    if (!c || !Sees(*c, layerMask, triggers)) continue;
    WorldShape shape = c->worldShape();
    // The box test first: most colliders are nowhere near the ray.
    Bounds box = shape.bounds();
    // Growing the box by the radius lets the path of the sphere's centre stand for the whole
    // sphere: an extent of 1 with a radius of 0.5 is tested as 1.5. Without this, grazing hits
    // would be thrown away before the exact test.
    box.extents += Vector3(radius, radius, radius);
    float entry;
    // The ray uses the unit direction, so entry is a distance that compares directly with
    // maxDistance.
    if (!box.IntersectRay(ray, entry) || entry > maxDistance) continue;
    ShapeRayHit h;
    // A sphere cast with radius 0 is answered as a plain raycast.
    bool hit = radius > 0.0f ? SphereCastShape(shape, origin, radius, dir, maxDistance, h)
                             : RaycastShape(shape, origin, dir, maxDistance, h);
    if (hit && !visit(*c, h)) return true;
  }
  return true;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction q, RaycastHit* hit) const {
  const Collider* best = nullptr;
  ShapeRayHit nearest;
  // The result can be ignored: when the arguments are refused the visitor never runs and best
  // stays null.
  Cast("Physics.Raycast", origin, direction, 0.0f, maxDistance, layerMask, q,
       [&](const Collider& c, const ShapeRayHit& h) {
         // The strict comparison keeps the first collider found when distances are equal.
         if (!best || h.distance < nearest.distance) best = &c, nearest = h;
         return true;
       });
  // The full hit is built once, for the winner only. On a miss the caller's hit is left untouched.
  if (best && hit) *hit = best->MakeHit(nearest);
  return best != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) const {
  std::vector<RaycastHit> hits;
  Cast("Physics.RaycastAll", origin, direction, 0.0f, maxDistance, layerMask, q,
       [&](const Collider& c, const ShapeRayHit& h) {
         hits.push_back(c.MakeHit(h));
         return true;
       });
  // Needed because Cast visits colliders in registration order.
  SortByDistance(hits);
  return hits;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction q, RaycastHit* hit) const {
  const Collider* best = nullptr;
  ShapeRayHit nearest;
  Cast("Physics.SphereCast", origin, direction, radius, maxDistance, layerMask, q,
       [&](const Collider& c, const ShapeRayHit& h) {
         if (!best || h.distance < nearest.distance) best = &c, nearest = h;
         return true;
       });
  // As in Raycast, a null hit pointer asks only whether something was struck.
  if (best && hit) *hit = best->MakeHit(nearest);
  return best != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius,
                                                    Vector3 direction, float maxDistance,
                                                    int layerMask,
                                                    QueryTriggerInteraction q) const {
  std::vector<RaycastHit> hits;
  Cast("Physics.SphereCastAll", origin, direction, radius, maxDistance, layerMask, q,
       [&](const Collider& c, const ShapeRayHit& h) {
         hits.push_back(c.MakeHit(h));
         return true;
       });
  SortByDistance(hits);
  return hits;
}

// The overlap counterpart of Cast: visit gets each overlapping collider in registration order and
// returns false to stop. The result tells whether the arguments were usable, not whether anything
// overlapped.
template <class Visit>
bool PhysicsWorld::Overlap(const char* what, Vector3 position, float radius, int layerMask,
                           QueryTriggerInteraction q, Visit&& visit) const {
  // An overlap has no direction or distance, so fixed valid values are passed and only the
  // position and radius can fail.
  if (!Usable(what, position, Vector3::up(), radius, 0.0f)) return false;
  WorldShape probe = WorldShape::Sphere(position, radius);
  Bounds box = probe.bounds();
  bool triggers = HitsTriggers(q);
  for (const auto& ref : colliders_) {
    Collider* c = ref.get();
    if (!c || !Sees(*c, layerMask, triggers)) continue;
    WorldShape shape = c->worldShape();
    // The box comparison spares distant colliders the exact shape test.
    if (!box.Intersects(shape.bounds()) || !Overlaps(probe, shape)) continue;
    if (!visit(*c)) break;
  }
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 position, float radius, int layerMask,
                                                   QueryTriggerInteraction q) const {
  std::vector<Collider*> out;
  Overlap("Physics.OverlapSphere", position, radius, layerMask, q, [&](Collider& c) {
    out.push_back(&c);
    return true;
  });
  return out;
}

bool PhysicsWorld::CheckSphere(Vector3 position, float radius, int layerMask,
                               QueryTriggerInteraction q) const {
  bool any = false;
  Overlap("Physics.CheckSphere", position, radius, layerMask, q, [&](Collider&) {
    any = true;
    // One overlap settles the answer, so the scan stops here.
    return false;
  });
  return any;
}

}  // namespace engine
