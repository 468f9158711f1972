#pragma once
#include <set>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/query_trigger_interaction.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/step_scene.h"
#include "engine/scene/world_system.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
struct ShapeRayHit;

// The physics of one world: its enabled colliders, bodies and joints, its settings, the
// queries, and the fixed step that moves bodies and reports contacts and triggers.
class PhysicsWorld : public WorldSystem {
 public:
  void FixedStep() override;
  void Shutdown() override;

  // Settings.
  Vector3 gravity() const { return gravity_; }
  void set_gravity(Vector3 value);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void set_queriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
  // The layer matrix and the ignored pairs together.
  bool CanCollide(const Collider& a, const Collider& b) const;
  bool HitsTriggers(QueryTriggerInteraction q) const;

  // Membership, kept by the components as they are enabled and disabled.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  // Enabled colliders on active objects, in the order they were enabled.
  std::vector<Collider*> Colliders() const;
  // Every registered collider, live or not (null once destroyed); no copy is made.
  const std::vector<Ref<Collider>>& colliderRefs() const { return colliders_; }

  // Queries; Physics documents them. Each returns nothing for bad arguments, with an error.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
               QueryTriggerInteraction q, RaycastHit* hit) const;
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                     int layerMask, QueryTriggerInteraction q) const;
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                  QueryTriggerInteraction q, RaycastHit* hit) const;
  std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                        float maxDistance, int layerMask,
                                        QueryTriggerInteraction q) const;
  std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask,
                                       QueryTriggerInteraction q) const;
  bool CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction q) const;

 private:
  template <class Visit>
  bool Cast(const char* what, Vector3 origin, Vector3 direction, float radius, float maxDistance,
            int layerMask, QueryTriggerInteraction q, Visit&& visit) const;
  template <class Visit>
  bool Overlap(const char* what, Vector3 position, float radius, int layerMask,
               QueryTriggerInteraction q, Visit&& visit) const;
  bool Sees(const Collider& c, int layerMask, bool triggers) const;
  // Fills `scene` (emptied first) with what this step simulates.
  void Gather(StepScene& scene) const;
  // Appends the step's overlapping trigger pairs to `pairs`.
  void FindTriggerPairs(const StepScene& scene, std::vector<TrackedPair>& pairs) const;
  bool Filter(const ColliderEntry& a, const ColliderEntry& b) const;
  void Deliver(const std::vector<PairEvent>& events, bool trigger);
  void Prune();

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = true;
  LayerCollisionMatrix layers_;
  std::set<std::pair<int, int>> ignoredPairs_;
  mutable std::set<int> reportedBadPose_;
  std::vector<Ref<Collider>> colliders_;
  std::vector<Ref<Rigidbody>> bodies_;
  std::vector<Ref<Joint>> joints_;
  ContactTracker triggers_;
  ContactTracker collisions_;
  bool shutDown_ = false;
  StepScene stepRoom_;  // the step scene's lists, kept from step to step
  // The step's contacts, pairs and events, kept likewise; a step run from inside a callback
  // finds them taken and makes its own.
  struct StepLists {
    std::vector<BodyContact> touches;
    std::vector<TrackedPair> solid, overlaps;
    std::vector<PairEvent> hitEvents, triggerEvents;
  };
  StepLists stepLists_;
  // Emptied event lists for removals (one inside a callback takes others), kept for reuse.
  std::vector<std::vector<PairEvent>> spareEventLists_;
  std::vector<PairEvent> TakeEventList();
  void GiveBackEventList(std::vector<PairEvent> list);
};

}  // namespace engine
