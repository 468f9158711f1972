/*
 * Marks the graphics under a mask for a material update when the mask is switched on or off or its
 * own visibility changes. No clipping state is kept here: MaskableGraphic asks MaskEnabled() and
 * showMaskGraphic() when it works out mask depth and colour writes.
 */
#include "engine/ui/graphics/mask.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

ENGINE_REGISTER(Mask);

void Mask::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("showMaskGraphic", showMaskGraphic_);
}

void Mask::OnEnable() {
  if (!graphic()) Log::Warning("Mask needs a graphic on the same object to mask anything", this);
  DirtyGraphics();
}

void Mask::OnDisable() { DirtyGraphics(); }

void Mask::set_showMaskGraphic(bool v) {
  if (v == showMaskGraphic_) return;
  showMaskGraphic_ = v;
  DirtyGraphics();
}

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const { return isActiveAndEnabled() && graphic() != nullptr; }

bool Mask::IsRaycastLocationValid(Vector2 sp, const ICanvasCamera* cam) const {
  // A disabled mask blocks nothing; an enabled one tests the plain rect, not the graphic's visible
  // shape.
  if (!isActiveAndEnabled()) return true;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  return RectTransformUtility::RectangleContainsScreenPoint(rt, sp, cam);
}

void Mask::DirtyGraphics() {
  if (!gameObject()) return;
  for (Graphic* g : GetComponentsInChildren<Graphic>(false)) g->SetMaterialDirty();
}

}  // namespace engine
