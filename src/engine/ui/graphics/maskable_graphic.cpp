/*
 * Works out how the masks around a graphic affect it and passes the result to its CanvasRenderer.
 * Rect masks are intersected into one clip rect, which also decides culling, while stencil masks
 * are only counted. Nothing is cached, so RecalculateClipping() has to run again after a mask or
 * the maskable flag changes.
 */
#include "engine/ui/graphics/maskable_graphic.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(MaskableGraphic);

void MaskableGraphic::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("maskable", maskable_);
}

void MaskableGraphic::OnEnable() {
  Graphic::OnEnable();
  RecalculateClipping();
}

void MaskableGraphic::set_maskable(bool v) {
  if (v == maskable_) return;
  maskable_ = v;
  RecalculateClipping();
  // maskDepth() depends on the flag too, so the clip rect alone is not enough.
  SetMaterialDirty();
}

int MaskableGraphic::maskDepth() const {
  if (!maskable_) return 0;
  int depth = 0;
  for (const Transform* t = transform(); t; t = t->parent()) {
    Mask* m = t->gameObject()->GetComponent<Mask>();
    if (m && m->MaskEnabled()) ++depth;
    // Checked after the mask, so a mask on the root canvas object itself still counts.
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->isRootCanvas())
      break;
  }
  return depth;
}

Rect MaskableGraphic::canvasRect() const {
  return RectInCanvasSpace(rectTransform(), canvas());
}

void MaskableGraphic::RecalculateClipping() {
  CanvasRenderer* cr = canvasRenderer();
  if (!cr) return;
  bool clipped = false;
  Rect clip;
  if (maskable_) {
    // Starts at the parent, so a rect mask does not clip a graphic on its own object.
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
      RectMask2D* m = t->gameObject()->GetComponent<RectMask2D>();
      if (!m || !m->isActiveAndEnabled()) continue;
      Rect r = m->canvasRect();
      if (!clipped) {
        clip = r;
        clipped = true;
      } else {
        float xMin = std::max(clip.xMin(), r.xMin()), yMin = std::max(clip.yMin(), r.yMin());
        float xMax = std::min(clip.xMax(), r.xMax()), yMax = std::min(clip.yMax(), r.yMax());
        // Masks that do not overlap collapse to zero size instead of inverting: 0 to 100 with 150
        // to 200 gives an empty span at 150, which is culled below.
        clip = Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
      }
    }
  }
  if (!clipped) {
    cr->DisableRectClipping();
    // Undoes a cull left from an earlier clip, or the graphic would stay hidden.
    cr->set_cull(false);
    return;
  }
  cr->EnableRectClipping(clip);
  Rect mine = canvasRect();
  bool outside = mine.xMax() <= clip.xMin() || mine.xMin() >= clip.xMax() ||
                 mine.yMax() <= clip.yMin() || mine.yMin() >= clip.yMax();
  cr->set_cull(outside || clip.width <= 0 || clip.height <= 0);
}

void MaskableGraphic::UpdateMaterial() {
  CanvasRenderer* cr = canvasRenderer();
  if (!cr) return;
  Mask* m = GetComponent<Mask>();
  // Colour writes come back on when the mask is disabled, so the graphic then shows whatever
  // showMaskGraphic says.
  cr->set_colorWrite(!(m && m->MaskEnabled() && !m->showMaskGraphic()));
}

}  // namespace engine
