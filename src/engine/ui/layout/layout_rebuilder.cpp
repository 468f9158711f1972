/*
 * Recomputes UI layout for a rect and its descendants, and finds the rect from which that work
 * must start. MarkLayoutForRebuild climbs through parents that hold active groups and queues the
 * topmost one; when the registry later calls Rebuild, it walks that subtree four times,
 * alternating between calculating sizes and applying them. The walks share ActiveOf, so inactive
 * or disabled components neither report sizes nor control rects. ForceRebuildLayoutImmediate runs
 * the same passes at once, without the queue.
 */
#include "engine/ui/layout/layout_rebuilder.h"

#include <functional>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/layout/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

template <class I>
std::vector<I*> ActiveOf(const GameObject* go) {
  std::vector<I*> out;
  for (auto& c : go->components())
    if (auto* i = dynamic_cast<I*>(c.get()); i && IsLayoutComponentActive(c.get())) out.push_back(i);
  return out;
}

bool HasActiveGroup(const GameObject* go) { return !ActiveOf<ILayoutGroup>(go).empty(); }

void CalculateSizes(RectTransform* rect, const std::function<void(ILayoutElement*)>& action) {
  if (!rect || !rect->gameObject()->activeInHierarchy()) return;
  GameObject* go = rect->gameObject();
  // Children first: a group's size comes from its children's.
  if (HasActiveGroup(go)) {
    // Loops over a copy, so an action that changes the child list cannot invalidate the iteration.
    std::vector<Transform*> kids = rect->children();
    for (Transform* k : kids)
      if (auto* rk = dynamic_cast<RectTransform*>(k)) CalculateSizes(rk, action);
  }
  for (ILayoutElement* e : ActiveOf<ILayoutElement>(go)) action(e);
}

void ControlLayout(RectTransform* rect, const std::function<void(ILayoutController*)>& action) {
  if (!rect || !rect->gameObject()->activeInHierarchy()) return;
  GameObject* go = rect->gameObject();
  auto controllers = ActiveOf<ILayoutController>(go);
  // The descent ends at a rect without an active controller, so groups nested below it are not
  // reached from this root.
  if (controllers.empty()) return;
  // Self controllers first, so groups lay out children in the rect's final size.
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) action(c);
  for (ILayoutController* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) action(c);
  std::vector<Transform*> kids = rect->children();
  for (Transform* k : kids)
    if (auto* rk = dynamic_cast<RectTransform*>(k)) ControlLayout(rk, action);
}

}  // namespace

bool IsLayoutComponentActive(const Component* c) {
  if (!c || c->IsDestroyed() || !c->gameObject() || !c->gameObject()->activeInHierarchy())
    return false;
  return c->IsEnabledSelf();
}

LayoutRebuilder::LayoutRebuilder(RectTransform* root) : root_(root) {}

Transform* LayoutRebuilder::elementTransform() const { return root_.get(); }

void LayoutRebuilder::Rebuild(CanvasUpdate executing) {
  if (executing != CanvasUpdate::Layout) return;
  RectTransform* rect = root_.get();
  if (!rect) return;
  // Widths are applied before heights are calculated, because a height can depend on the final
  // width, as with wrapped text.
  CalculateSizes(rect, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
  ControlLayout(rect, [](ILayoutController* c) { c->SetLayoutHorizontal(); });
  CalculateSizes(rect, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
  ControlLayout(rect, [](ILayoutController* c) { c->SetLayoutVertical(); });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  LayoutRebuilder(rect).Rebuild(CanvasUpdate::Layout);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || rect->IsDestroyed() || !World::CurrentOrNull()) return;
  RectTransform* layoutRoot = rect;
  // Stops at the first parent without an active group. With groups on A and B in the chain A > B >
  // rect, layoutRoot ends as A.
  for (RectTransform* p = rect->parentRectTransform(); p; p = p->parentRectTransform()) {
    if (!HasActiveGroup(p->gameObject())) break;
    layoutRoot = p;
  }
  // No parent group and no controller of its own means a rebuild would change nothing, so nothing
  // is queued.
  if (layoutRoot == rect && ActiveOf<ILayoutController>(rect->gameObject()).empty()) return;
  CanvasUpdateRegistry::Get().QueueLayoutRoot(layoutRoot);
}

}  // namespace engine
