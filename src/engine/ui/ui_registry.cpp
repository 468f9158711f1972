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
  if (!t) return path;
  for (const Transform* x = t; x; x = x->parent()) path.push_back(x->GetSiblingIndex());
  int sceneIndex = 0;
  if (World* w = World::CurrentOrNull()) {
    Scene* scene = t->gameObject()->scene();
    auto scenes = w->LoadedScenes();
    auto it = std::find(scenes.begin(), scenes.end(), scene);
    sceneIndex = it == scenes.end() ? static_cast<int>(scenes.size())
                                    : static_cast<int>(it - scenes.begin());
  }
  path.push_back(sceneIndex);
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<Canvas*> UIRegistry::SortedCanvases() const {
  struct Entry {
    Canvas* canvas;
    bool overlay;
    int order;
    std::vector<int> path;
  };
  std::vector<Entry> entries;
  for (Canvas* c : canvases.Live()) {
    if (!c->isActiveAndEnabled() || c->sortingCanvas() != c) continue;
    entries.push_back({c, c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay,
                       c->sortingOrder(), HierarchyPath(c->transform())});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (a.order != b.order) return a.order < b.order;
    return a.path < b.path;
  });
  std::vector<Canvas*> out;
  for (auto& e : entries) out.push_back(e.canvas);
  return out;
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
