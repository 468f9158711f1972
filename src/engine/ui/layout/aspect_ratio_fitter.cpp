/*
 * Sizes a rect to a width / height ratio whenever a setter, an enable, a parent or dimension
 * change or the horizontal layout pass calls UpdateRect. Each run releases the properties driven
 * before, claims those the current mode needs, then writes them.
 */
#include "engine/ui/layout/aspect_ratio_fitter.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(AspectRatioFitter);

void AspectRatioFitter::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("aspectMode", aspectMode_);
  v("aspectRatio", aspectRatio_);
}

void AspectRatioFitter::set_aspectMode(AspectMode m) {
  aspectMode_ = m;
  UpdateRect();
}

void AspectRatioFitter::set_aspectRatio(float r) {
  // Written as a negated test so that NaN is caught too; r <= 0.001f would let it through.
  if (!(r > 0.001f)) {
    Log::Error("AspectRatioFitter.aspectRatio must be positive", this);
    r = 0.001f;
  }
  aspectRatio_ = r;
  UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
  // updating_ stops recursion: a dimension change raised by the writes below calls this method
  // again.
  if (updating_ || !isActiveAndEnabled()) return;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  updating_ = true;
  // Fields exposes aspectRatio_ without the setter's check, so the floor is applied again before
  // dividing.
  float ratio = std::max(aspectRatio_, 0.001f);
  tracker_.Clear();
  switch (aspectMode_) {
    case AspectMode::None:
      break;
    case AspectMode::WidthControlsHeight:
      tracker_.Add(this, rt, kDrivenSizeDeltaY);
      rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, rt->rect().width / ratio);
      break;
    case AspectMode::HeightControlsWidth:
      tracker_.Add(this, rt, kDrivenSizeDeltaX);
      rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, rt->rect().height * ratio);
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      tracker_.Add(this, rt, kDrivenAnchors | kDrivenAnchoredPosition | kDrivenSizeDelta);
      rt->set_anchorMin(Vector2::zero());
      rt->set_anchorMax(Vector2::one());
      rt->set_anchoredPosition(Vector2::zero());
      Vector2 parent = rt->parentRect().size();
      Vector2 sd = Vector2::zero();
      bool widthLimited = parent.y * ratio < parent.x;
      // With stretched anchors sizeDelta is the difference from the parent's size. For a 200x100
      // parent and ratio 1, fitting gives sd.x = -100 (100x100) and enveloping gives sd.y = 100
      // (200x200).
      if (widthLimited == (aspectMode_ == AspectMode::FitInParent))
        sd.x = parent.y * ratio - parent.x;
      else
        sd.y = parent.x / ratio - parent.y;
      rt->set_sizeDelta(sd);
      break;
    }
  }
  updating_ = false;
}

}  // namespace engine
