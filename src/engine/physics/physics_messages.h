#pragma once
#include "engine/physics/contact_tracker.h"

namespace engine {

class CharacterController;
struct ControllerColliderHit;

// Delivers a pair's trigger or collision callbacks to both sides. Each side is the collider's
// object and, for a collider on a child of a rigidbody, the rigidbody's object; every component
// there gets the call. Objects being destroyed, destroyed or inactive get nothing.
void DeliverPairEvent(const PairEvent& event, bool trigger);

// OnControllerColliderHit on every component of the controller's object.
void DeliverControllerHit(CharacterController& controller, const ControllerColliderHit& hit);

}  // namespace engine
