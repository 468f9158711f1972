/*
 * Fits a rect to its own minimum or preferred layout size, separately for each axis. Changes only
 * queue a rebuild through LayoutRebuilder; the resizing happens later, in the two SetLayout
 * passes. The horizontal pass must come first, because it also resets the tracker both passes add
 * to.
 */
#include "engine/ui/layout/content_size_fitter.h"

#include "engine/core/fields.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/layout/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(ContentSizeFitter);

void ContentSizeFitter::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("horizontalFit", horizontalFit_);
  v("verticalFit", verticalFit_);
}

// Queues the rebuild directly, skipping the active check in SetDirty, so the layout is redone
// without this fitter.
void ContentSizeFitter::OnDisable() {
  tracker_.Clear();
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::set_horizontalFit(FitMode m) {
  if (m == horizontalFit_) return;
  horizontalFit_ = m;
  SetDirty();
}
void ContentSizeFitter::set_verticalFit(FitMode m) {
  if (m == verticalFit_) return;
  verticalFit_ = m;
  SetDirty();
}

void ContentSizeFitter::SetDirty() {
  // Resizing in the layout passes can raise a dimension change; ignoring it during a rebuild keeps
  // the fitter from queueing itself again.
  if (!isActiveAndEnabled() || CanvasUpdateRegistry::Get().IsRebuildingLayout()) return;
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::SetLayoutHorizontal() {
  // Cleared here and not in the vertical pass, which would otherwise drop the width claim just
  // made.
  tracker_.Clear();
  HandleSelfFittingAlongAxis(0);
}
void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
  if (fit == FitMode::Unconstrained) return;
  tracker_.Add(this, rt, axis == 0 ? kDrivenSizeDeltaX : kDrivenSizeDeltaY);
  float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                       : LayoutUtility::GetPreferredSize(rt, axis);
  // The axis number is cast straight to RectAxis, so 0 must stay horizontal and 1 vertical.
  rt->SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
}

}  // namespace engine
