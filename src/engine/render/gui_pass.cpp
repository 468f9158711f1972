#include "engine/render/gui_pass.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void GuiPass::BeginFrame() {
  records.clear();
  color = Color::white();
}

void GuiPass::AfterLateUpdate() {
  World& world = World::Current();
  // Walking the scene is skipped entirely unless some OnGUI component is on.
  const std::vector<Component*>& callers = world.guiCallers();
  if (std::none_of(callers.begin(), callers.end(),
                   [](Component* c) { return c && c->isActiveAndEnabled(); }))
    return;
  // Called in hierarchy order, each only if still on when its turn comes.
  targets_.clear();
  world.ForEachGameObject(
      [this](GameObject& go) {
        for (auto& c : go.components())
          if ((c->GetType().callbacks & kHasOnGUI) && c->isActiveAndEnabled())
            targets_.emplace_back(c.get());
      },
      false);
  for (size_t i = 0; i < targets_.size(); ++i) {
    Component* c = targets_[i].get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const MethodBinding* m = c->GetType().FindMethod("OnGUI");
    World::SafeCall(c, "OnGUI", [m, c] { m->call(*c, MethodArg{}); });
  }
  targets_.clear();
}

}  // namespace engine
