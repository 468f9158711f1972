/*
 * Finds the current world's UI lists, puts its sorting canvases in drawing order and updates the
 * screen-sized ones. Sorting first gathers a key for each eligible canvas, including its hierarchy
 * path, and then compares the keys, so the hierarchy is not walked again during the sort. The sort
 * buffers are members shared between calls.
 */
#include "engine/ui/ui_registry.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {

UIRegistry& UIRegistry::Get() { return World::Current().System<UIRegistry>(); }

void UIRegistry::Shutdown() {
  canvases.Clear();
  scalers.Clear();
  raycasters.Clear();
  eventSystems.Clear();
  rectMasks.Clear();
}

std::vector<int> HierarchyPath(const Transform* t) {
  std::vector<int> path;
  std::vector<Scene*> scenes;
  if (World* w = World::CurrentOrNull()) scenes = w->LoadedScenes();
  HierarchyPath(t, scenes, path);
  return path;
}

void HierarchyPath(const Transform* t, const std::vector<Scene*>& scenes, std::vector<int>& path) {
  path.clear();
  if (!t) return;
  // Collected from the leaf up and reversed at the end. A child at index 2 under root 1 of scene 0
  // gives {2,1}, then {2,1,0}, and finally {0,1,2}; a parent's shorter path sorts before its
  // children's.
  for (const Transform* x = t; x; x = x->parent()) path.push_back(x->GetSiblingIndex());
  Scene* scene = t->gameObject()->scene();
  auto it = std::find(scenes.begin(), scenes.end(), scene);
  // A scene outside the list gets the index after the last one and so sorts behind the listed
  // scenes.
  path.push_back(it == scenes.end() ? static_cast<int>(scenes.size())
                                    : static_cast<int>(it - scenes.begin()));
  std::reverse(path.begin(), path.end());
}

std::vector<Canvas*> UIRegistry::SortedCanvases() const {
  std::vector<Canvas*> out;
  // The cast is needed because the other overload writes the shared sort buffers, so even this
  // const call must not overlap another one.
  const_cast<UIRegistry*>(this)->SortedCanvases(out);
  return out;
}

void UIRegistry::SortedCanvases(std::vector<Canvas*>& out) {
  out.clear();
  if (World* w = World::CurrentOrNull())
    w->LoadedScenes(sortScenes_);
  else
    sortScenes_.clear();
  size_t n = 0;
  canvases.ForEach([&](Canvas* c) {
    if (!c->isActiveAndEnabled() || c->sortingCanvas() != c) return;
    // Entries are reused and the vector never shrinks, which keeps the paths' storage; those from
    // n on are leftovers and stay out of the sort.
    if (n == sortEntries_.size()) sortEntries_.emplace_back();
    SortEntry& e = sortEntries_[n];
    e.canvas = c;
    e.overlay = c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay;
    e.order = c->sortingOrder();
    e.sequence = n++;
    HierarchyPath(c->transform(), sortScenes_, e.path);
  });
  // The sequence keeps equal entries in list order, as a stable sort would.
  std::sort(sortEntries_.begin(), sortEntries_.begin() + static_cast<std::ptrdiff_t>(n),
            [](const SortEntry& a, const SortEntry& b) {
              // Overlay canvases come last and are therefore drawn on top, whatever their sorting
              // order.
              if (a.overlay != b.overlay) return !a.overlay;
              if (a.order != b.order) return a.order < b.order;
              if (a.path != b.path) return a.path < b.path;
              return a.sequence < b.sequence;
            });
  for (size_t i = 0; i < n; ++i) out.push_back(sortEntries_[i].canvas);
}

void UIRegistry::UpdateScreenCanvases() {
  scalers.ForEach([](CanvasScaler* s) {
    if (s->isActiveAndEnabled()) s->Handle();
  });
  canvases.ForEach([](Canvas* c) {
    if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateRootRect();
  });
}

}  // namespace engine
