/*
 * Advances a scene's bodies by one step on working copies of their state; the transforms are
 * written only at the end. Step drains the pending forces, indexes the colliders per body and
 * applies requested moves, then in each substep integrates, gathers candidate pairs and runs the
 * joint and contact rounds. Every change of position or rotation must be followed by Refresh,
 * because the contact tests read the collider shapes and bounds, not the body pose. A body that is
 * not simulated weighs in with inverse mass 0, so corrections never push it. Sleeping and the
 * write-back run once, after the last substep.
 */
#include "engine/physics/body_solver.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/math/mathf.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_contact.h"
#include "engine/scene/transform.h"

namespace engine {

void BodySolver::Step(float dt, Vector3 gravity, std::vector<BodyContact>& touches) {
  touches_ = &touches;
  // The map holds positions in the caller's list, so entries from an earlier step would point at
  // the wrong contacts.
  touchIndex_.clear();
  auto& bodies = scene_.bodies;
  // Written as a negation so that a NaN dt is refused too. Pending forces stay on the bodies in
  // that case.
  if (!(dt > 0.0f) || bodies.empty()) return;

  accel_.assign(bodies.size(), Vector3::zero());
  angAccel_.assign(bodies.size(), Vector3::zero());
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyState& b = bodies[i];
    Rigidbody* rb = b.body;
    b.invMass = b.simulated ? 1.0f / rb->SafeMass() : 0.0f;
    if (b.simulated) {
      // Velocity changes act once and in full here, while accelerations are stored and applied
      // piecewise in Integrate, scaled by the substep length.
      b.vel += rb->pendingVelocityChange_;
      b.angVel += rb->pendingAngularChange_;
      accel_[i] = rb->pendingAcceleration_ + (rb->useGravity_ ? gravity : Vector3::zero());
      angAccel_[i] = rb->pendingAngularAcceleration_;
    }
    // Cleared for bodies that are not simulated too, so a push given to one is dropped instead of
    // being saved up until it wakes.
    rb->pendingVelocityChange_ = rb->pendingAcceleration_ = Vector3::zero();
    rb->pendingAngularChange_ = rb->pendingAngularAcceleration_ = Vector3::zero();
  }

  bodyEntries_.assign(bodies.size(), {});
  dynamicEntries_.clear();
  for (size_t e = 0; e < scene_.entries.size(); ++e) {
    const ColliderEntry& entry = scene_.entries[e];
    if (entry.body < 0) continue;
    bodyEntries_[static_cast<size_t>(entry.body)].push_back(static_cast<int>(e));
    // Sleeping dynamic bodies are listed as well, because one may wake during the step; the loops
    // over this list test simulated themselves.
    if (entry.solid && bodies[static_cast<size_t>(entry.body)].dynamic)
      dynamicEntries_.push_back(static_cast<int>(e));
  }
  // Pairs are stored with the smaller index first, so Jointed finds them in either order: bodies 7
  // and 3 are kept as (3, 7).
  noCollide_.clear();
  for (const JointState& j : scene_.joints)
    if (j.connected >= 0 && !j.joint->enableCollision)
      noCollide_.insert({std::min(j.body, j.connected), std::max(j.body, j.connected)});

  // Must come before Substeps: a move can wake bodies, and only simulated ones count towards the
  // number of substeps.
  ApplyMoves(dt);
  int substeps = Substeps(dt);
  float h = dt / static_cast<float>(substeps);
  for (int s = 0; s < substeps; ++s) {
    Integrate(h);
    FindCandidates(h);
    for (int it = 0; it < kIterations; ++it) {
      SolveJoints();
      SolveContacts();
    }
  }
  UpdateSleep(dt);
  WriteBack();
}

void BodySolver::ApplyMoves(float dt) {
  for (size_t i = 0; i < scene_.bodies.size(); ++i) {
    BodyState& b = scene_.bodies[i];
    Rigidbody* rb = b.body;
    if (rb->movePosition_) {
      Vector3 target = *rb->movePosition_;
      // The move becomes a velocity that contacts and joints can see: 0.1 units in a dt of 0.02
      // reads as 5 units per second. A dynamic body keeps the velocity it had.
      if (!b.dynamic) b.vel = (target - b.pos) / dt;
      b.pos = target;
      b.moved = true;
    }
    if (rb->moveRotation_) {
      b.rot = *rb->moveRotation_;
      b.moved = true;
    }
    // A request is good for one step; left set, it would pull the body back to the same place
    // every step.
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
    if (!b.moved) continue;
    Refresh(static_cast<int>(i));
    if (!b.dynamic) WakeTouched(static_cast<int>(i));
  }
}

void BodySolver::WakeTouched(int mover) {
  // A kinematic body driven into a sleeping one must wake it, or it would pass through.
  for (int e : bodyEntries_[static_cast<size_t>(mover)]) {
    const ColliderEntry& m = scene_.entries[static_cast<size_t>(e)];
    if (!m.solid) continue;
    for (int d : dynamicEntries_) {
      const ColliderEntry& other = scene_.entries[static_cast<size_t>(d)];
      BodyState& b = scene_.bodies[static_cast<size_t>(other.body)];
      // The cheap tests run first, so the exact overlap is computed only for sleeping bodies whose
      // bounds already meet.
      if (b.simulated || !m.bounds.Intersects(other.bounds) || !filter_(m, other)) continue;
      if (Overlaps(m.shape, other.shape)) Wake(b);
    }
  }
}

int BodySolver::Substeps(float dt) const {
  // Split the step when a body would cross more than half its own thickness, so fast bodies
  // (a ragdoll thrown by a blast) do not pass through the road.
  int n = 1;
  for (size_t i = 0; i < scene_.bodies.size(); ++i) {
    const BodyState& b = scene_.bodies[i];
    if (!b.simulated) continue;
    // Stays infinite for a body without solid colliders, which the finite test below then skips.
    float thickness = Mathf::Infinity;
    for (int e : bodyEntries_[i])
      if (scene_.entries[static_cast<size_t>(e)].solid)
        thickness = Mathf::Min(thickness, scene_.entries[static_cast<size_t>(e)].shape.Thickness());
    if (!(thickness > 1e-4f) || !std::isfinite(thickness)) continue;
    // An upper estimate: the current speed plus all the speed the acceleration can add in the
    // whole step.
    float travel = (b.vel.magnitude() + accel_[i].magnitude() * dt) * dt;
    float ratio = travel / (0.5f * thickness);
    // A thickness of 0.2 and a travel of 0.35 give 0.35 / 0.1 = 3.5, so 4 substeps. The cap at 1e6
    // comes before the cast because converting a float too large for an int is undefined.
    if (ratio > static_cast<float>(n)) n = static_cast<int>(std::ceil(Mathf::Min(ratio, 1e6f)));
  }
  return std::clamp(n, 1, kMaxSubsteps);
}

void BodySolver::Integrate(float h) {
  for (size_t i = 0; i < scene_.bodies.size(); ++i) {
    BodyState& b = scene_.bodies[i];
    if (!b.simulated) continue;
    Rigidbody* rb = b.body;
    b.vel += accel_[i] * h;
    // Dividing by 1 + drag * h, instead of subtracting, means large drag slows the body without
    // reversing it: drag 5 with h 0.02 leaves 1 / 1.1, about 91% of the velocity.
    b.vel *= 1.0f / (1.0f + rb->drag_ * h);
    b.angVel += angAccel_[i] * h;
    b.angVel *= 1.0f / (1.0f + rb->angularDrag_ * h);
    float w = b.angVel.magnitude();
    if (w > rb->maxAngularVelocity_ && w > 0.0f) {
      b.angVel *= rb->maxAngularVelocity_ / w;
      w = rb->maxAngularVelocity_;
    }
    // Frozen axes lose their velocity before it is used to move the body.
    Constrain(b);
    b.pos += b.vel * h;
    // Measured again because Constrain may have cleared some components; the old length would give
    // a wrong angle and an axis that is not of unit length.
    w = b.angVel.magnitude();
    if (w > 1e-9f)
      b.rot = Quaternion::Normalize(Quaternion::AngleAxis(w * h * Mathf::Rad2Deg, b.angVel / w) * b.rot);
    Constrain(b);
    b.moved = true;
    Refresh(static_cast<int>(i));
  }
}

// Closes the gap between the two anchors of each joint and removes the relative velocity of the
// bodies, sharing both by inverse mass. Only positions and linear velocities change, so joints add
// no spin. Each joint sees the corrections of those before it, which is why Step repeats the pass.
void BodySolver::SolveJoints() {
  auto& bodies = scene_.bodies;
  for (const JointState& j : scene_.joints) {
    BodyState& a = bodies[static_cast<size_t>(j.body)];
    BodyState* c = j.connected >= 0 ? &bodies[static_cast<size_t>(j.connected)] : nullptr;
    // The offset is turned only by the rotation made since the start of the step, so it must be
    // given in world orientation as of that start.
    Vector3 worldA = a.pos + (a.rot * Quaternion::Inverse(a.startRot)) * j.offset;
    Vector3 worldB = c ? c->pos + (c->rot * Quaternion::Inverse(c->startRot)) * j.connectedOffset
                       : j.worldPoint;
    Vector3 error = worldB - worldA;
    Vector3 vrel = (c ? c->vel : Vector3::zero()) - a.vel;
    // A moving partner wakes a sleeping one; two resting ones leave each other asleep.
    bool significant = error.sqrMagnitude() > 1e-8f || vrel.sqrMagnitude() > 1e-6f;
    if (significant && c) {
      if (a.simulated && c->dynamic && !c->simulated) Wake(*c);
      if (c->simulated && a.dynamic && !a.simulated) Wake(a);
    }
    float wA = a.simulated ? a.invMass : 0.0f;
    float wB = c && c->simulated ? c->invMass : 0.0f;
    float w = wA + wB;
    // Neither side can move, and the shares below would divide by zero.
    if (w <= 0.0f) continue;
    if (wA > 0.0f) {
      // The lighter body moves more: with masses 1 and 3 the inverse masses are 1 and 1/3, so a
      // takes 3/4 of the error and the partner 1/4.
      a.pos += error * (wA / w);
      a.vel += vrel * (wA / w);
      Constrain(a);
      Refresh(j.body);
    }
    if (wB > 0.0f) {
      c->pos -= error * (wB / w);
      c->vel -= vrel * (wB / w);
      Constrain(*c);
      Refresh(j.connected);
    }
  }
}

void BodySolver::FindCandidates(float h) {
  // What each moving collider could reach in this substep; the rounds below test only these.
  auto& entries = scene_.entries;
  candidates_.resize(dynamicEntries_.size());
  for (size_t k = 0; k < dynamicEntries_.size(); ++k) {
    std::vector<int>& list = candidates_[k];
    list.clear();
    const ColliderEntry& e = entries[static_cast<size_t>(dynamicEntries_[k])];
    const BodyState& a = scene_.bodies[static_cast<size_t>(e.body)];
    // The list is already cleared at this point, so a sleeping body cannot keep candidates from an
    // earlier substep.
    if (!a.simulated) continue;
    Bounds reach = e.bounds;
    // Covers the slack plus one substep of travel: at 10 units per second and h 0.02 that is 0.25
    // + 0.2 = 0.45, passed doubled as 0.9.
    reach.Expand(2.0f * (kCandidateMargin + a.vel.magnitude() * h));
    for (size_t fj = 0; fj < entries.size(); ++fj) {
      const ColliderEntry& f = entries[fj];
      if (static_cast<int>(fj) == dynamicEntries_[k] || !f.solid || f.body == e.body) continue;
      if (f.body >= 0 && Jointed(e.body, f.body)) continue;
      if (!reach.Intersects(f.bounds) || !filter_(e, f)) continue;
      list.push_back(static_cast<int>(fj));
    }
  }
}

// Handles the candidate pairs one after another: push the shapes apart, cancel the approaching
// velocity, apply friction, then record the touch. Later pairs see the positions and velocities
// left by earlier ones, so the result depends on the order and improves over the rounds.
void BodySolver::SolveContacts() {
  auto& bodies = scene_.bodies;
  auto& entries = scene_.entries;
  for (size_t k = 0; k < dynamicEntries_.size(); ++k) {
    int ei = dynamicEntries_[k];
    const ColliderEntry& e = entries[static_cast<size_t>(ei)];
    int bi = e.body;
    for (int candidate : candidates_[k]) {
      size_t fj = static_cast<size_t>(candidate);
      BodyState& a = bodies[static_cast<size_t>(bi)];
      // The remaining candidates belong to the same body, so none of them needs a look.
      if (!a.simulated) break;
      const ColliderEntry& f = entries[fj];
      int bj = f.body;
      BodyState* o = bj >= 0 ? &bodies[static_cast<size_t>(bj)] : nullptr;
      // Two awake bodies: the pair is handled once, from the lower body.
      if (o && o->simulated && o->dynamic && bj < bi) continue;
      // Tested again because earlier corrections may have moved either collider since the
      // candidates were gathered.
      if (!e.bounds.Intersects(f.bounds)) continue;
      auto contact = Penetrate(e.shape, f.shape);
      if (!contact) continue;
      Vector3 n = contact->normal;
      Vector3 vrel = a.vel - (o ? o->vel : Vector3::zero());
      // The normal points from f towards e, so a negative value means the bodies are closing in.
      float vn = Vector3::Dot(vrel, n);
      // Waking comes before the weights are taken, so the struck body already takes its share of
      // this contact.
      if (o && o->dynamic && !o->simulated && -vn > kWakeSpeed) Wake(*o);
      float wA = a.invMass;
      float wB = o && o->simulated ? o->invMass : 0.0f;
      float w = wA + wB;
      if (contact->depth > 0.0f) {
        a.pos += n * (contact->depth * wA / w);
        Constrain(a);
        Refresh(bi);
        if (wB > 0.0f) {
          o->pos -= n * (contact->depth * wB / w);
          Constrain(*o);
          Refresh(bj);
        }
      }
      Vector3 impulse;
      if (vn < 0.0f) {
        // Just enough to stop the approach, with no bounce: vn = -4 against an immovable collider
        // and wA = 1 gives jn = 4, which adds 4 along the normal.
        float jn = -vn / w;
        a.vel += n * (jn * wA);
        if (wB > 0.0f) o->vel -= n * (jn * wB);
        impulse = n * jn;
        Vector3 vt = vrel - n * vn;
        float lt = vt.magnitude();
        if (lt > 1e-7f) {
          Vector3 t = vt / lt;
          // lt / w would stop the slide completely, and friction may use at most 0.4 of the normal
          // impulse. With jn = 4 and w = 1 the cap is 1.6: a slide of 1 stops, a slide of 3 goes
          // on at 1.4.
          float jt = Mathf::Min(lt / w, kFriction * jn);
          a.vel -= t * (jt * wA);
          if (wB > 0.0f) o->vel += t * (jt * wB);
          impulse -= t * jt;
        }
        Constrain(a);
        if (wB > 0.0f) Constrain(*o);
      }
      // The same pair can touch in several rounds and substeps but gets one record per key.
      auto key = std::make_pair(ei, static_cast<int>(fj));
      auto it = touchIndex_.find(key);
      if (it == touchIndex_.end()) {
        touchIndex_[key] = touches_->size();
        touches_->push_back({e.collider, f.collider, contact->point, n, contact->depth, impulse, vrel});
      } else {
        // Later touches renew the point and normal, keep the greatest depth and add up the
        // impulse; the relative velocity stays that of the first touch.
        BodyContact& t = (*touches_)[it->second];
        t.point = contact->point;
        t.normal = n;
        t.depth = Mathf::Max(t.depth, contact->depth);
        t.impulse += impulse;
      }
    }
  }
}

// Lets a resting body take part for the remainder of the step. Its inverse mass was set to 0 at
// the start and has to be restored here. Its stored acceleration stays zero, so gravity reaches it
// from the next step on.
void BodySolver::Wake(BodyState& b) {
  b.simulated = true;
  b.invMass = 1.0f / b.body->SafeMass();
  b.body->WakeUp();
}

// Rebuilds the body's collider shapes from their pose at the start of the step, not from the last
// one, so rounding errors do not add up over many corrections.
void BodySolver::Refresh(int body) {
  const BodyState& b = scene_.bodies[static_cast<size_t>(body)];
  Quaternion turn = b.rot * Quaternion::Inverse(b.startRot);
  Vector3 shift = b.pos - b.startPos;
  for (int e : bodyEntries_[static_cast<size_t>(body)]) {
    ColliderEntry& entry = scene_.entries[static_cast<size_t>(e)];
    entry.shape = entry.start.Moved(b.startPos, turn, shift);
    entry.bounds = entry.shape.bounds();
  }
}

// Holds frozen position axes at their value from the start of the step and clears their velocity.
// For rotation it clears only the spin, and b.rot is left as it is.
void BodySolver::Constrain(BodyState& b) const {
  RigidbodyConstraints c = b.body->constraints();
  if (c == RigidbodyConstraints::None) return;
  const RigidbodyConstraints pos[3] = {RigidbodyConstraints::FreezePositionX,
                                       RigidbodyConstraints::FreezePositionY,
                                       RigidbodyConstraints::FreezePositionZ};
  const RigidbodyConstraints rot[3] = {RigidbodyConstraints::FreezeRotationX,
                                       RigidbodyConstraints::FreezeRotationY,
                                       RigidbodyConstraints::FreezeRotationZ};
  for (int i = 0; i < 3; ++i) {
    if (HasFlag(c, pos[i])) {
      b.pos[i] = b.startPos[i];
      b.vel[i] = 0.0f;
    }
    if (HasFlag(c, rot[i])) b.angVel[i] = 0.0f;
  }
}

bool BodySolver::Jointed(int a, int b) const {
  return noCollide_.count({std::min(a, b), std::max(a, b)}) != 0;
}

void BodySolver::UpdateSleep(float dt) {
  auto& bodies = scene_.bodies;
  for (BodyState& b : bodies) {
    if (!b.simulated) continue;
    // Mass is left out, so light and heavy bodies fall asleep at the same speeds.
    float energy = 0.5f * (b.vel.sqrMagnitude() + b.angVel.sqrMagnitude());
    Rigidbody* rb = b.body;
    // One step at or above the threshold restarts the count.
    rb->stillTime_ = energy < rb->sleepThreshold_ ? rb->stillTime_ + dt : 0.0f;
  }
  // Jointed bodies sleep together, once every one of them has been still long enough.
  std::vector<int> group(bodies.size());
  // Each body starts as its own group; joints then link the groups into trees whose root points to
  // itself.
  std::iota(group.begin(), group.end(), 0);
  auto find = [&](int x) {
    while (group[static_cast<size_t>(x)] != x) x = group[static_cast<size_t>(x)];
    return x;
  };
  // Only dynamic partners join groups, so two chains hung from one kinematic body can sleep
  // independently.
  for (const JointState& j : scene_.joints)
    if (j.connected >= 0 && bodies[static_cast<size_t>(j.connected)].dynamic)
      group[static_cast<size_t>(find(j.body))] = find(j.connected);
  std::vector<char> restless(bodies.size(), 0);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const BodyState& b = bodies[i];
    // The mark goes on the root, so one restless body keeps its whole group awake.
    if (b.simulated && b.body->stillTime_ < kTimeToSleep)
      restless[static_cast<size_t>(find(static_cast<int>(i)))] = 1;
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyState& b = bodies[i];
    if (!b.simulated || restless[static_cast<size_t>(find(static_cast<int>(i)))]) continue;
    // simulated stays true, so WriteBack still copies these zero velocities to the body.
    b.vel = b.angVel = Vector3::zero();
    b.body->Sleep();
  }
}

void BodySolver::WriteBack() {
  auto& bodies = scene_.bodies;
  std::vector<size_t> order(bodies.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Lower depth goes first: moving a parent transform carries its children along, so a child
  // written before its parent would be dragged off its solved place.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t x, size_t y) { return bodies[x].depth < bodies[y].depth; });
  for (size_t i : order) {
    BodyState& b = bodies[i];
    if (b.moved) {
      b.transform->set_position(b.pos);
      b.transform->set_rotation(b.rot);
    }
    if (b.simulated) {
      b.body->velocity_ = b.vel;
      b.body->angularVelocity_ = b.angVel;
    }
  }
}

}  // namespace engine
