/*
 * Sets the height of a target rectangle to a fixed amount plus the heights of the listed elements.
 * Both vertical layout calls run the same FitTarget, which uses the object's own transform when no
 * target is set and changes no size while notWork is on. Enabling and disabling mark the object
 * for a new layout.
 */
#include "ui/framework/hui_height_fitter.h"

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_rebuilder.h"

ENGINE_REGISTER(HUIHeightFitter);

void HUIHeightFitter::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("notWork", notWork);
  v("targetRectTransform", targetRectTransform);
  v("elements", elements);
  v("addHeight", addHeight);
}

void HUIHeightFitter::OnEnable() { SetDirty(); }
void HUIHeightFitter::OnDisable() { SetDirty(); }

void HUIHeightFitter::SetDirty() {
  engine::LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<engine::RectTransform*>(transform()));
}

// Uses the same fallback as FitTarget but does not store it in the field.
engine::Vector2 HUIHeightFitter::TargetSize() const {
  engine::RectTransform* target = targetRectTransform.get();
  if (!target) target = dynamic_cast<engine::RectTransform*>(transform());
  return target ? target->sizeDelta() : engine::Vector2(0, 0);
}

void HUIHeightFitter::CalculateLayoutInputVertical() { FitTarget(); }
void HUIHeightFitter::SetLayoutVertical() { FitTarget(); }

void HUIHeightFitter::FitTarget() {
  if (!targetRectTransform.get())
    targetRectTransform = dynamic_cast<engine::RectTransform*>(transform());
  if (!notWork) UpdateHeight();
}

void HUIHeightFitter::UpdateHeight() {
  engine::RectTransform* target = targetRectTransform.get();
  if (!target) return;
  float height = addHeight;
  // With addHeight 20 and active elements of 50 and 30 the result is 100. Missing or inactive
  // elements add nothing; activeSelf looks at the element's own switch, so an inactive parent does
  // not exclude it.
  for (const engine::Ref<engine::RectTransform>& element : elements) {
    engine::RectTransform* rect = element.get();
    if (rect && rect->gameObject()->activeSelf()) height += rect->sizeDelta().y;
  }
  engine::Vector2 size = target->sizeDelta();
  size.y = height;
  target->set_sizeDelta(size);
}
