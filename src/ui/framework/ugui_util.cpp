/*
 * Walks the two pending queues of the canvas update registry each frame and logs one line per
 * waiting element, with the object's name and that of its canvas. It only reads the queues.
 */
#include "ui/framework/ugui_util.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/graphics/graphic.h"

ENGINE_REGISTER(UGUIUtil);

// An element that is not itself a Graphic is judged by the Graphic found through its transform.
// With no Graphic or no canvas the name is empty.
std::string UGUIUtil::CanvasNameOf(const engine::ICanvasElement& element) {
  const engine::Graphic* graphic = dynamic_cast<const engine::Graphic*>(&element);
  if (!graphic)
    if (engine::Transform* t = element.elementTransform())
      graphic = t->GetComponent<engine::Graphic>();
  engine::Canvas* canvas = graphic ? graphic->canvas() : nullptr;
  return canvas ? canvas->gameObject()->name() : std::string();
}

void UGUIUtil::Update() {
  engine::CanvasUpdateRegistry& registry = engine::CanvasUpdateRegistry::Get();
  for (const engine::ICanvasElement* element : registry.pendingLayoutRebuilds()) {
    engine::Transform* t = element->elementTransform();
    // An element may have no transform or a destroyed one, and its name could not be read then.
    if (!t || !engine::IsAlive(t)) continue;
    engine::Log::Info("m_LayoutRebuildQueue中" + t->gameObject()->name() + "引起" +
                      CanvasNameOf(*element) + "网格重建");
  }
  for (const engine::ICanvasElement* element : registry.pendingGraphicRebuilds()) {
    engine::Transform* t = element->elementTransform();
    if (!t || !engine::IsAlive(t)) continue;
    engine::Log::Error(t->gameObject()->name() + "引起" + CanvasNameOf(*element) + "网格重建");
  }
}
