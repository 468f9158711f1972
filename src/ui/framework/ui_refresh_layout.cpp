/*
 * Forces a layout pass on each listed rectangle, in list order, whenever Refresh is called.
 */
#include "ui/framework/ui_refresh_layout.h"

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_rebuilder.h"

ENGINE_REGISTER(UIRefreshLayout);

void UIRefreshLayout::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("rectTransforms", rectTransforms);
}

void UIRefreshLayout::Refresh() {
  // A copy: a rebuild may run code that edits the list.
  const std::vector<engine::Ref<engine::RectTransform>> roots = rectTransforms;
  for (const engine::Ref<engine::RectTransform>& root : roots) {
    engine::RectTransform* rect = root.get();
    // Only the object's own switch counts: a root that is on beneath a switched-off parent still
    // gets its rebuild.
    if (rect && rect->gameObject()->activeSelf())
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
}
