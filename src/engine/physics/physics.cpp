/*
 * Static entry points to the physics settings and queries of the current world, with no state kept
 * here. The overloads unpack a ray where one is given and end in the same few PhysicsWorld
 * functions, passing the address of the caller's hit record or null when only a yes or no is
 * wanted. Calls that name colliders check the pointers first, because the world takes references.
 * Linecast is turned into a raycast of limited length.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
// Fetched on each use rather than cached, so calls follow a change of the current world.
PhysicsWorld& Current() { return World::Current().System<PhysicsWorld>(); }
}  // namespace

Vector3 Physics::gravity() { return Current().gravity(); }
// The value goes to the system of the world that is current at the time of the call, not into a
// global shared by worlds.
void Physics::set_gravity(Vector3 value) { Current().set_gravity(value); }
bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers(); }
void Physics::set_queriesHitTriggers(bool value) { Current().set_queriesHitTriggers(value); }

// Layer numbers are handed on as they come; no range check happens at this level.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  Current().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return Current().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  // A null or destroyed collider must be stopped here, since the call below dereferences both
  // pointers. The request is then dropped with an error.
  if (!IsAlive(a) || !IsAlive(b)) {
    Log::Error("Physics.IgnoreCollision: both colliders must be set and alive");
    return;
  }
  Current().IgnoreCollision(*a, *b, ignore);
}
bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
  // Unlike the setter this answers false without logging for a missing collider; the short circuit
  // keeps a and b from being dereferenced.
  return IsAlive(a) && IsAlive(b) && Current().GetIgnoreCollision(*a, *b);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return Current().Raycast(origin, direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  // The world function takes the hit last and as a pointer, while the public overloads take it
  // before maxDistance, so the arguments change places here.
  return Current().Raycast(origin, direction, maxDistance, layerMask, q, &hit);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return Current().Raycast(ray.origin, ray.direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  return Current().Raycast(ray.origin, ray.direction, maxDistance, layerMask, q, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  return Current().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
  return Current().RaycastAll(origin, direction, maxDistance, layerMask, q);
}

// Goes through the overload with a hit and throws the record away, so the rule for a line of zero
// length is kept in one place.
bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction q) {
  RaycastHit ignored;
  return Linecast(start, end, ignored, layerMask, q);
}
// When start and end are equal the method returns before touching hit, which keeps whatever the
// caller had in it.
bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
  Vector3 d = end - start;
  float length = d.magnitude();
  if (length == 0.0f) return false;  // a point hits nothing
  // The direction is passed unnormalised with its length as the limit: from (0, 0, 0) to (3, 0, 4)
  // d is (3, 0, 4) and the limit 5. Raycast therefore has to read the limit as a distance, not as
  // a multiple of d.
  return Current().Raycast(start, d, length, layerMask, q, &hit);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Current().SphereCast(origin, radius, direction, maxDistance, layerMask, q, &hit);
}
// Only tells whether something was hit; the null at the end stands for the record nobody asked
// for.
bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
  return Current().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, q,
                              nullptr);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction q) {
  return Current().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, q, &hit);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               int layerMask, QueryTriggerInteraction q) {
  return Current().SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, q);
}

// The list holds plain pointers, not Refs, so a caller that keeps it cannot tell from it whether a
// collider has since been destroyed.
std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
  return Current().OverlapSphere(position, radius, layerMask, q);
}
bool Physics::CheckSphere(Vector3 position, float radius, int layerMask,
                          QueryTriggerInteraction q) {
  return Current().CheckSphere(position, radius, layerMask, q);
}

}  // namespace engine
