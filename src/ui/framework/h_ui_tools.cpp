/*
 * Shows and hides UI objects by render layer, by group alpha and input, or by activation, at once
 * or after a delay. Layer numbers are looked up on first use and kept per world in one struct. The
 * helpers leave dead objects alone, and SetActive also logs an error for them. The delayed
 * versions run as coroutines that end by calling the immediate ones.
 */
#include "ui/framework/h_ui_tools.h"

#include <optional>

#include "engine/scene/layer_mask.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/h_layer_manager.h"
#include "framework/core/world_local.h"
#include "framework/tasks/game_tools.h"

namespace {
struct UIToolsStatics {
  // An empty optional means not looked up yet, which keeps that state apart from every layer
  // number, 0 included.
  std::optional<int> uiLayer;
  std::optional<int> ignoreDisplayLayer;
  std::map<std::string, int> layerCache;
};
UIToolsStatics& Statics() { return framework::WorldLocal<UIToolsStatics>(); }

// Expects a live transform; SetLayer checks the object and the layer range before calling.
void SetLayerRecursive(engine::Transform* t, int layer) {
  t->gameObject()->set_layer(layer);
  for (engine::Transform* child : t->children()) SetLayerRecursive(child, layer);
}
}  // namespace

int H_UITools::UILayer() {
  auto& s = Statics();
  if (!s.uiLayer) s.uiLayer = H_LayerManager::GetLayer(H_LayerManager::UI);
  return *s.uiLayer;
}

int H_UITools::IgnoreDisplayLayer() {
  auto& s = Statics();
  if (!s.ignoreDisplayLayer)
    s.ignoreDisplayLayer = H_LayerManager::GetLayer(H_LayerManager::IgnoreDisplay);
  return *s.ignoreDisplayLayer;
}

std::map<std::string, int>& H_UITools::layerCache() { return Statics().layerCache; }

// Changes the layer of the canvas's own object only; canvases nested below keep theirs unless
// ActiveUISingle is used.
void H_UITools::ActiveUI(engine::Canvas* canvas, bool active) {
  if (!engine::IsAlive(canvas)) return;
  canvas->gameObject()->set_layer(active ? UILayer() : IgnoreDisplayLayer());
}

void H_UITools::ActiveUISingle(engine::Canvas* canvas, bool active) {
  if (!engine::IsAlive(canvas)) return;
  for (engine::Canvas* c : canvas->GetComponentsInChildren<engine::Canvas>(true))
    ActiveUI(c, active);
}

void H_UITools::ActiveUI(engine::CanvasGroup* canvasGroup, bool active, bool immediately) {
  if (!engine::IsAlive(canvasGroup)) return;
  if (immediately) {
    canvasGroup->set_alpha(active ? 1.0f : 0.0f);
  } else if (active) {
    // A fade-out still running would pull the alpha down again after it is set, so it is stopped
    // first.
    engine::Tweens::Kill(canvasGroup, false);
    canvasGroup->set_alpha(1.0f);
  } else {
    engine::Tweens::Fade(canvasGroup, 0.0f, kFadeOutTime);
  }
  canvasGroup->set_interactable(active);
  canvasGroup->set_blocksRaycasts(active);
}

void H_UITools::ActiveBlocksRaycasets(engine::CanvasGroup* canvasGroup, bool active) {
  if (engine::IsAlive(canvasGroup)) canvasGroup->set_blocksRaycasts(active);
}

void H_UITools::SetLayerSingle(engine::GameObject* obj, int layer) {
  if (engine::IsAlive(obj)) obj->set_layer(layer);
}

void H_UITools::SetLayer(engine::GameObject* obj, const std::string& layerName) {
  auto& cache = layerCache();
  auto it = cache.find(layerName);
  int layer = it != cache.end() ? it->second : engine::LayerMask::NameToLayer(layerName);
  // Whatever number the lookup returned is kept; the range check in the overload called next
  // applies to cached numbers as well.
  if (it == cache.end()) cache.emplace(layerName, layer);
  SetLayer(obj, layer);
}

void H_UITools::SetLayer(engine::GameObject* obj, int layer) {
  if (!engine::IsAlive(obj)) return;
  // Checked before the recursion starts, so a bad number leaves the whole subtree untouched.
  if (layer < 0 || layer >= engine::LayerMask::kLayerCount) {
    DbgManager::LogError("SetLayer: no render layer " + std::to_string(layer), obj);
    return;
  }
  SetLayerRecursive(obj->transform(), layer);
}

void H_UITools::SetActive(engine::GameObject* obj, bool active) {
  if (!engine::IsAlive(obj)) {
    DbgManager::LogError(std::string("SetActive :") + (active ? "True" : "False") +
                         " Error:GameObject Is Null");
    return;
  }
  obj->SetActive(active);
}

void H_UITools::DeleySetActive(engine::GameObject* obj, float time, bool active) {
  if (!engine::IsAlive(obj)) {
    DbgManager::LogError("尝试SetActive失败:GameObect==null");
    return;
  }
  // The routine gets a reference instead of the raw pointer, so an object destroyed during the
  // wait is noticed at the end, where SetActive logs it.
  GameTools::StartToolCoroutine(
      DeleySetActiveRoutine(engine::Ref<engine::GameObject>(obj), time, active));
}

// The canvas is not tested here; ActiveUI does that after the wait and quietly does nothing if it
// is gone.
void H_UITools::DeleyActiveUI(engine::Canvas* canvas, float time, bool active) {
  GameTools::StartToolCoroutine(
      DeleyActiveUIRoutine(engine::Ref<engine::Canvas>(canvas), time, active));
}

engine::Routine H_UITools::DeleySetActiveRoutine(engine::Ref<engine::GameObject> obj, float time,
                                                 bool active) {
  float timer = 0;
  // Adds up frame times, so the switch comes on the first frame at or past the delay: 0.1 s with
  // frames of 0.04 s takes three frames. A delay of zero or less skips the waiting.
  while (timer < time) {
    timer += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  SetActive(obj.get(), active);
}

engine::Routine H_UITools::DeleyActiveUIRoutine(engine::Ref<engine::Canvas> canvas, float time,
                                                bool active) {
  float timer = 0;
  // The same frame-by-frame wait as for objects, but it ends in a layer change, so the canvas
  // object's active state is not touched.
  while (timer < time) {
    timer += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  ActiveUI(canvas.get(), active);
}
