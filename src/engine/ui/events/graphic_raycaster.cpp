/*
 * Finds the graphics of one canvas under a screen point and appends them to a shared result list.
 * Raycast walks the transforms from its own object down, numbers the enabled graphics in walk
 * order, filters them and keeps the survivors as hits. A second pass turns the hits into results
 * with the sort keys of their canvas. The list is neither cleared nor sorted here, since
 * EventSystem::RaycastAll does both around its calls to the raycasters.
 */
#include "engine/ui/events/graphic_raycaster.h"

#include <algorithm>
#include <functional>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_registry.h"

namespace engine {

ENGINE_REGISTER(GraphicRaycaster);

void GraphicRaycaster::Fields(FieldVisitor& v) {
  BaseRaycaster::Fields(v);
  v("ignoreReversedGraphics", ignoreReversedGraphics_);
  v("blockingObjects", blockingObjects_);
}

void GraphicRaycaster::Awake() {
  if (!GetComponent<Canvas>()) Log::Warning("GraphicRaycaster needs a Canvas on its object", this);
}

void GraphicRaycaster::set_blockingObjects(BlockingObjects b) {
  if (b != BlockingObjects::None)
    Log::Warning("GraphicRaycaster: only BlockingObjects.None is supported", this);
  blockingObjects_ = BlockingObjects::None;
}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

const ICanvasCamera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Canvas* cv = canvas();
  if (!cv || !cv->isActiveAndEnabled() || !cv->IsDisplayed()) return;
  const ICanvasCamera* cam = eventCamera();
  Vector2 sp = data.position;
  Ray ray = RectTransformUtility::ScreenPointToRay(cam, sp);
  Vector3 viewDir = cam ? cam->cameraRotation() * Vector3::forward() : Vector3::forward();
  std::vector<Canvas*> order = UIRegistry::Get().SortedCanvases();

  struct Hit {
    Graphic* graphic;
    int depth;
    float distance;
    Vector3 world;
  };
  std::vector<Hit> hits;
  int depth = 0;
  std::function<void(Transform*)> walk = [&](Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (t != transform()) {
      // A nested canvas with its own raycaster answers for itself.
      if (auto* nested = go->GetComponent<Canvas>(); nested && nested->isActiveAndEnabled()) {
        auto* own = go->GetComponent<GraphicRaycaster>();
        // Returning skips the whole subtree, whose graphics would otherwise be reported twice.
        // With either component disabled the walk goes on inside.
        if (own && own->isActiveAndEnabled()) return;
      }
    }
    for (auto& c : go->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      // Counted before the filters, so depth is the place in the walk, not among the hits: a panel
      // gets 0 and its first child 1, even when the panel is no raycast target.
      int d = depth++;
      CanvasRenderer* cr = g->canvasRenderer();
      if (!g->raycastTarget() || (cr && cr->cull())) continue;
      Canvas* own = g->canvas();
      if (own && !own->IsDisplayed()) continue;
      RectTransform* rt = g->rectTransform();
      if (!rt) continue;
      if (!RectTransformUtility::RectangleContainsScreenPoint(rt, sp, cam)) continue;
      // The dot product is 1 for a graphic facing along the view, 0 edge-on and -1 when turned
      // half round; the last two are skipped.
      if (ignoreReversedGraphics_ && Vector3::Dot(viewDir, rt->rotation() * Vector3::forward()) <= 0)
        continue;
      Vector3 world;
      RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, sp, cam, world);
      // Measured along the ray, so a point behind its origin comes out negative and is dropped.
      // Without a camera it is 0, and depth alone orders the graphics of a canvas.
      float distance = cam ? Vector3::Dot(world - ray.origin, ray.direction) : 0.0f;
      if (cam && distance < 0) continue;
      if (!g->Raycast(sp, cam)) continue;
      hits.push_back({g, d, distance, world});
    }
    std::vector<Transform*> kids = t->children();
    for (Transform* k : kids)
      if (IsAlive(k)) walk(k);
  };
  walk(transform());

  for (const Hit& h : hits) {
    RaycastResult r;
    r.gameObject = h.graphic->gameObject();
    r.module = this;
    r.distance = h.distance;
    r.depth = h.depth;
    Canvas* own = h.graphic->canvas();
    Canvas* sorting = own ? own->sortingCanvas() : cv->sortingCanvas();
    r.sortingOrder = sorting->sortingOrder();
    auto it = std::find(order.begin(), order.end(), sorting);
    // The place in the sorted canvas list, with -1 putting an unlisted canvas behind the listed
    // ones.
    r.renderOrder = it == order.end() ? -1 : static_cast<int>(it - order.begin());
    r.worldPosition = h.world;
    r.worldNormal = h.graphic->transform()->rotation() * Vector3::back();
    r.screenPosition = sp;
    results.push_back(r);
  }
}

}  // namespace engine
