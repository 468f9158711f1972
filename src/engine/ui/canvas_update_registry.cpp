/*
 * Collects elements that need rebuilding and runs them in batches. Registering only queues;
 * PerformUpdate() does the work, layout first, since graphics are built from the rects it settles.
 * Each run swaps the waiting queue with a work vector, so requests made by a rebuild land in the
 * waiting queue: layout takes them up in a further pass, graphics in the next update.
 */
#include "engine/ui/canvas_update_registry.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace engine {

namespace {
constexpr int kMaxLayoutPasses = 8;

// Counts the ancestors: 0 for a root or for null, 2 for a grandchild of a root.
int ParentCount(const Transform* t) {
  int n = 0;
  for (t = t ? t->parent() : nullptr; t; t = t->parent()) ++n;
  return n;
}
}  // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry() = default;
CanvasUpdateRegistry::~CanvasUpdateRegistry() = default;

CanvasUpdateRegistry& CanvasUpdateRegistry::Get() {
  return World::Current().System<CanvasUpdateRegistry>();
}

void CanvasUpdateRegistry::Shutdown() {
  layoutQueue_.clear();
  graphicQueue_.clear();
  layoutWork_.clear();
  graphicWork_.clear();
}

// An owned rebuilder is asked whether its target is gone. Other elements are judged by their life
// token, read without touching the element; one without a token counts as alive while its pointer
// is set.
bool CanvasUpdateRegistry::Entry::Alive() const {
  if (owned) return !owned->IsElementDestroyed();
  return element && (!token || token->object);
}

CanvasUpdateRegistry::Entry CanvasUpdateRegistry::MakeEntry(ICanvasElement* e) {
  Entry entry;
  entry.element = e;
  // Elements that are not engine objects get no token, so they must unregister before they die.
  if (auto* obj = dynamic_cast<Object*>(e)) entry.token = obj->token();
  return entry;
}

void CanvasUpdateRegistry::QueueLayoutRoot(RectTransform* root) {
  if (!root) return;
  // Compared by root, because each request would otherwise create a rebuilder of its own. Only the
  // waiting queue is searched, so a root being rebuilt can be queued again for the next pass.
  for (auto& e : layoutQueue_)
    if (e.owned && e.owned->rectTransform() == root) return;
  Entry entry;
  // The entry shares ownership of the rebuilder, which keeps the raw element pointer valid until
  // the entry is dropped.
  entry.owned = std::make_shared<LayoutRebuilder>(root);
  entry.element = entry.owned.get();
  layoutQueue_.push_back(std::move(entry));
}

bool CanvasUpdateRegistry::RegisterForLayoutRebuild(ICanvasElement* element) {
  if (!element) return false;
  for (auto& e : layoutQueue_)
    if (e.element == element) return false;
  layoutQueue_.push_back(MakeEntry(element));
  return true;
}

bool CanvasUpdateRegistry::RegisterForGraphicRebuild(ICanvasElement* element) {
  if (!element) return false;
  for (auto& e : graphicQueue_)
    if (e.element == element) return false;
  graphicQueue_.push_back(MakeEntry(element));
  return true;
}

void CanvasUpdateRegistry::UnregisterForGraphicRebuild(ICanvasElement* element) {
  for (auto& e : graphicQueue_)
    if (e.element == element) e.element = nullptr;
  std::erase_if(graphicQueue_, [](const Entry& e) { return !e.element; });
}

void CanvasUpdateRegistry::UnregisterForRebuild(ICanvasElement* element) {
  UnregisterForGraphicRebuild(element);
  std::erase_if(layoutQueue_, [element](const Entry& e) { return e.element == element; });
}

std::vector<const ICanvasElement*> CanvasUpdateRegistry::pendingLayoutRebuilds() const {
  std::vector<const ICanvasElement*> out;
  for (auto& e : layoutQueue_)
    if (e.Alive()) out.push_back(e.element);
  return out;
}

std::vector<const ICanvasElement*> CanvasUpdateRegistry::pendingGraphicRebuilds() const {
  std::vector<const ICanvasElement*> out;
  for (auto& e : graphicQueue_)
    if (e.Alive()) out.push_back(e.element);
  return out;
}

void CanvasUpdateRegistry::RunLayout() {
  rebuildingLayout_ = true;
  int pass = 0;
  // Layouts that keep queuing each other would loop forever without the limit; what is left after
  // 8 passes stays queued.
  while (!layoutQueue_.empty() && pass++ < kMaxLayoutPasses) {
    // The queue's room goes back to it for the next pass, so steady frames allocate nothing.
    std::vector<Entry>& queue = layoutWork_;
    std::swap(queue, layoutQueue_);
    // Must come before the depths are taken, which call through the element pointer.
    std::erase_if(queue, [](const Entry& e) { return !e.Alive(); });
    // Parents first, in queue order among equals (the order breaks ties: a stable sort
    // allocates).
    for (size_t i = 0; i < queue.size(); ++i) {
      // Depths are measured afresh in each pass, as the hierarchy may have changed since the
      // element was queued.
      queue[i].depth = ParentCount(queue[i].element->elementTransform());
      queue[i].sequence = i;
    }
    std::sort(queue.begin(), queue.end(), [](const Entry& a, const Entry& b) {
      return a.depth != b.depth ? a.depth < b.depth : a.sequence < b.sequence;
    });
    // The stage is the outer loop, so every element is through one stage before the next begins.
    // Alive() is asked again before each call, because an earlier rebuild may have destroyed a
    // later element.
    for (CanvasUpdate stage :
         {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout})
      for (auto& e : queue)
        if (e.Alive())
          World::SafeCall(nullptr, "Layout rebuild", [&] { e.element->Rebuild(stage); });
    for (auto& e : queue)
      if (e.Alive()) e.element->LayoutComplete();
    queue.clear();
  }
  if (!layoutQueue_.empty()) {
    Log::Warning("Layout did not settle after " + std::to_string(kMaxLayoutPasses) +
                 " passes; the rest waits for the next frame");
  }
  rebuildingLayout_ = false;
}

void CanvasUpdateRegistry::RunGraphics() {
  rebuildingGraphics_ = true;
  std::vector<Entry>& queue = graphicWork_;
  std::swap(queue, graphicQueue_);
  // One pass only, in queue order and unsorted: all of PreRender runs before LatePreRender.
  for (CanvasUpdate stage : {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender})
    for (auto& e : queue)
      if (e.Alive() && e.element)
        World::SafeCall(nullptr, "Graphic rebuild", [&] { e.element->Rebuild(stage); });
  for (auto& e : queue)
    if (e.Alive() && e.element) e.element->GraphicUpdateComplete();
  queue.clear();
  rebuildingGraphics_ = false;
}

void CanvasUpdateRegistry::PerformUpdate() {
  // A rebuild that asks for an update while one is running returns here, which protects the work
  // vectors from being swapped in mid-walk.
  if (performing_) return;
  performing_ = true;
  UIRegistry::Get().UpdateScreenCanvases();
  RunLayout();
  // Masks are clipped once layout has run, so they see this frame's rects.
  UIRegistry::Get().rectMasks.ForEach([](RectMask2D* m) {
    if (m->isActiveAndEnabled()) m->PerformClipping();
  });
  RunGraphics();
  performing_ = false;
}

}  // namespace engine
