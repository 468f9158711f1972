/*
 * Decides whether a pointer hit on an image counts, by testing it against the MeshMask polygon.
 * The screen point is converted to the image's local space, VerticesIn carries the outline into
 * the same object's space, and ImageUtil::Contains compares the two.
 */
#include "ui/graphics/mesh_button.h"

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/graphics/image_util.h"

ENGINE_REGISTER(MeshButton);

void MeshButton::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("mask", mask);
}

engine::Image* MeshButton::image() const {
  if (!_image.get()) _image = gameObject()->GetComponent<engine::Image>();
  return _image.get();
}

bool MeshButton::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::ICanvasCamera* eventCamera) const {
  engine::Image* img = image();
  MeshMask* m = mask.get();
  // Without an image, sprite, mask or outline there is no shape to test, so the hit is accepted.
  if (!img || !img->sprite() || !m || m->vertices.empty()) return true;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(img->rectTransform(), screenPoint, eventCamera,
                                                                        local))
    return false;
  return ImageUtil::Contains(local, m->VerticesIn(transform()));
}
