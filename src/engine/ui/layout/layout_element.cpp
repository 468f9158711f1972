/*
 * Exposes a layout element's override values to the field visitor and queues a layout rebuild when
 * they change.
 */
#include "engine/ui/layout/layout_element.h"

#include "engine/core/fields.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(LayoutElement);

void LayoutElement::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("ignoreLayout", ignoreLayout_);
  v("minWidth", minWidth_);
  v("minHeight", minHeight_);
  v("preferredWidth", preferredWidth_);
  v("preferredHeight", preferredHeight_);
  v("flexibleWidth", flexibleWidth_);
  v("flexibleHeight", flexibleHeight_);
  v("layoutPriority", layoutPriority_);
}

// Has no active check, so the call from OnDisable still queues a rebuild. Without a RectTransform
// it does nothing.
void LayoutElement::SetDirty() {
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
