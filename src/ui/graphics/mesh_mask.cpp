/*
 * Holds a polygon and hands itself to the mesh components on the images below it. Awake fills
 * their mask references; when they draw or hit-test, they call VerticesIn to get the outline in
 * their own space.
 */
#include "ui/graphics/mesh_mask.h"

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "ui/graphics/mesh_button.h"
#include "ui/graphics/mesh_image.h"

ENGINE_REGISTER(MeshMask);

void MeshMask::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("triangles", triangles);
  v("vertices", vertices);
}

void MeshMask::Awake() {
  for (engine::Image* img : gameObject()->GetComponentsInChildren<engine::Image>(false)) {
    engine::GameObject* go = img->gameObject();
    // Components on the mask's own object are not linked, only those on other objects.
    if (go == gameObject()) continue;
    if (auto* m = go->GetComponent<MeshImage>()) m->mask = this;
    if (auto* m = go->GetComponent<MeshRawImage>()) m->mask = this;
    if (auto* m = go->GetComponent<MeshButton>()) m->mask = this;
  }
}

engine::Image* MeshMask::image() {
  if (!_image.get()) _image = gameObject()->GetComponent<engine::Image>();
  return _image.get();
}

std::vector<engine::Vector2> MeshMask::VerticesIn(const engine::Transform* target) const {
  std::vector<engine::Vector2> out;
  out.reserve(vertices.size());
  for (const engine::Vector2& p : vertices) {
    // Going through world space works for any nesting between mask and target; the resulting depth
    // is dropped.
    engine::Vector3 world = transform()->TransformPoint(engine::Vector3(p.x, p.y, 0));
    engine::Vector3 local = target->InverseTransformPoint(world);
    out.emplace_back(local.x, local.y);
  }
  return out;
}
