/*
 * Keeps one curved-world controller current per world and mirrors its bend values into global
 * shader vectors. Enabling a controller puts it in the world's slot and publishes at once; the
 * size and offset setters and the late update publish again, and publishing does nothing for a
 * controller that is not current. The processor side goes through Bend(), which packs the fields
 * into a WorldBend that does the position and rotation maths.
 */
#include "engine/platform/curved_world.h"

#include "engine/core/fields.h"
#include "engine/math/vector4.h"
#include "engine/render/property_id.h"
#include "engine/render/shader.h"
#include "engine/scene/world.h"
#include "engine/scene/world_system.h"

namespace engine {

ENGINE_REGISTER(CurvedWorld);

namespace {
struct CurvedWorldCurrent : WorldSystem {
  Ref<CurvedWorld> current;
};

CurvedWorldCurrent* Slot() {
  // Null without a world, so callers check the slot before touching it.
  World* world = World::CurrentOrNull();
  return world ? &world->System<CurvedWorldCurrent>() : nullptr;
}

Vector4 Published(const Vector3& v) { return Vector4(v.x, v.y, v.z, 0); }

// Written every frame: by id, so no name is looked up (or copied) each time.
constexpr int kBendAxisId = PropertyNameId(CurvedWorld::kBendAxisName);
constexpr int kBendOffsetId = PropertyNameId(CurvedWorld::kBendOffsetName);
}  // namespace

CurvedWorld* CurvedWorld::Current() {
  CurvedWorldCurrent* slot = Slot();
  return slot ? slot->current.get() : nullptr;
}

void CurvedWorld::SetBendUpDownSize(float value) {
  bendSize.x = value;
  PublishGlobals();
}

void CurvedWorld::SetBendUpDownOffset(float value) {
  bendOffset.x = value;
  PublishGlobals();
}

void CurvedWorld::SetBendLeftRightSize(float value) {
  bendSize.y = value;
  PublishGlobals();
}

void CurvedWorld::SetBendLeftRightOffset(float value) {
  bendOffset.y = value;
  PublishGlobals();
}

void CurvedWorld::SetBendLength(Vector2 value) { bendLength = value; }

WorldBend CurvedWorld::Bend() const {
  WorldBend bend;
  bend.size = Vector2(bendSize.x, bendSize.y);
  bend.offset = Vector2(bendOffset.x, bendOffset.y);
  bend.length = bendLength;
  // Without a pivot, pivotZ keeps its default and distances run from world z = 0.
  if (const Transform* pivot = pivotPoint.get()) bend.pivotZ = pivot->position().z;
  return bend;
}

Vector3 CurvedWorld::TransformPosition(const Vector3& position) const {
  return Bend().Position(position);
}

Quaternion CurvedWorld::TransformRotation(const Vector3& position, const Vector3& forward,
                                          const Vector3& right) const {
  return Bend().Rotation(position, forward, right);
}

void CurvedWorld::OnEnable() {
  // The slot must be set before publishing, because PublishGlobals returns early for a controller
  // that is not current.
  if (CurvedWorldCurrent* slot = Slot()) slot->current = this;
  Shader::PropertyToID(kBendAxisName);
  Shader::PropertyToID(kBendOffsetName);
  PublishGlobals();
}

void CurvedWorld::OnDisable() {
  CurvedWorldCurrent* slot = Slot();
  // Clears the slot just for its own holder: if A is enabled, then B, disabling A leaves B
  // current.
  if (slot && slot->current.get() == this) slot->current = nullptr;
}

// Values written straight to the fields reach the shaders by the end of the frame.
void CurvedWorld::LateUpdate() { PublishGlobals(); }

void CurvedWorld::PublishGlobals() const {
  if (Current() != this) return;
  Shader::SetGlobalVector(kBendAxisId, Published(bendSize));
  Shader::SetGlobalVector(kBendOffsetId, Published(bendOffset));
}

void CurvedWorld::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("bendSize", bendSize);
  v("bendOffset", bendOffset);
  v("pivotPoint", pivotPoint);
}

}  // namespace engine
