#pragma once
#include <map>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

// Shows and hides UI without deactivating it: a hidden canvas sits on the render layer
// "IgnoreDisplay", which the UI camera does not draw; a hidden group has alpha 0 and takes no
// input. Also switches objects after a delay of scaled frame time.
class H_UITools {
 public:
  // Render-layer numbers of "UI" and "IgnoreDisplay", read once per world.
  static int UILayer();
  static int IgnoreDisplayLayer();
  // Layer name to number, filled on first use of a name.
  static std::map<std::string, int>& layerCache();

  static void ActiveUI(engine::Canvas* canvas, bool active);
  // Every canvas of the subtree, inactive ones included.
  static void ActiveUISingle(engine::Canvas* canvas, bool active);
  // At once, or (hiding) faded out over 0.2 s; input follows `active` at once in every case.
  static void ActiveUI(engine::CanvasGroup* canvasGroup, bool active, bool immediately);
  static void ActiveBlocksRaycasets(engine::CanvasGroup* canvasGroup, bool active);

  static void SetLayerSingle(engine::GameObject* obj, int layer);
  static void SetLayer(engine::GameObject* obj, const std::string& layerName);
  // The object and all its descendants.
  static void SetLayer(engine::GameObject* obj, int layer);

  static void SetActive(engine::GameObject* obj, bool active);
  static void DeleySetActive(engine::GameObject* obj, float time, bool active);
  static void DeleyActiveUI(engine::Canvas* canvas, float time, bool active);

  static constexpr float kFadeOutTime = 0.2f;

 private:
  static engine::Routine DeleySetActiveRoutine(engine::Ref<engine::GameObject> obj, float time,
                                               bool active);
  static engine::Routine DeleyActiveUIRoutine(engine::Ref<engine::Canvas> canvas, float time,
                                              bool active);
};
