/*
 * Makes the parts of a building follow the bent road by moving holders, not the parts themselves.
 * Start puts a holder above each chosen part in the hierarchy and stores its unbent point in
 * building space. Update turns that point into a world position and lets the road controller bend
 * it.
 */
#include "run/curve/building_script_v11.h"

#include "engine/particles/particle_system_renderer.h"
#include "engine/render/renderer.h"
#include "run/core/game_core.h"
#include "run/curve/road_cw_controller.h"

ENGINE_REGISTER(BuildingScriptV11);

void BuildingScriptV11::Start() {
  curvedWorld = engine::CurvedWorld::Current();
  engine::Transform* self = transform();
  for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(false)) {
    if (dynamic_cast<engine::ParticleSystemRenderer*>(renderer) || renderer->CompareTag(kSkipTag))
      continue;
    engine::Transform* part = renderer->transform();
    if (parentMode) part = part->parent();
    // The building itself is never hung below a holder of its own.
    if (!part || part == self || !part->IsChildOf(self)) continue;
    const engine::Vector3 local = self->InverseTransformPoint(part->position());
    const engine::Vector3 point(local.x, yOffset, local.z);
    engine::GameObject* holder = engine::GameObject::New(kHolderName);
    holder->transform()->SetParent(part->parent(), true);
    // The holder takes the part's x and z but the height yOffset: a part at local (3, 8, 5) with
    // yOffset 0 gets its holder at (3, 0, 5). It is placed before the part is hung on it, so this
    // move does not carry the part along.
    holder->transform()->set_position(self->TransformPoint(point));
    part->SetParent(holder->transform(), true);
    transforms.push_back({point, part->forward(), part->right(), holder->transform()});
  }
}

void BuildingScriptV11::Update() {
  GameCore* core = GameCore::Instance();
  engine::Camera* camera = core ? core->mainCamera() : nullptr;
  const RoadCWController* road = RoadCWController::Instance();
  if (!camera || !road) return;
  const float cameraZ = camera->transform()->position().z;
  const float range = camera->farClipPlane + kRangePastFarPlane;
  const engine::Transform* self = transform();
  for (const PartTransform& part : transforms) {
    engine::Transform* anchor = part.anchor.get();
    if (!anchor) continue;
    // Computed from the stored point each frame, so a moved building takes its parts along and the
    // bend is never applied to an already bent position.
    const engine::Vector3 w = self->TransformPoint(
        engine::Vector3(part.localPoint.x, part.localPoint.y + 1, part.localPoint.z));
    // Holders behind the camera or out of range keep their last position.
    if (w.z > cameraZ && w.z - cameraZ < range) anchor->set_position(road->TransformPosition(w));
  }
}

void BuildingScriptV11::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("yOffset", yOffset);
  v("parentMode", parentMode);
}
