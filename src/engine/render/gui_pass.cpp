#include "engine/render/gui_pass.h"

#include "engine/core/type_info.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

GuiPass::GuiPass() {
  for (const TypeInfo* t : TypeRegistry::DerivedFrom(Component::StaticType()))
    if (t->FindMethod("OnGUI")) types_.push_back(t);
}

void GuiPass::BeginFrame() {
  records.clear();
  color = Color::white();
}

void GuiPass::AfterLateUpdate() {
  // Walking the scene is skipped entirely unless some type takes part.
  if (types_.empty()) return;
  std::vector<Ref<Component>> targets;
  World::Current().ForEachGameObject(
      [&](GameObject& go) {
        for (auto& c : go.components())
          if (c->isActiveAndEnabled() && c->GetType().FindMethod("OnGUI")) targets.emplace_back(c.get());
      },
      false);
  for (auto& ref : targets) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const MethodBinding* m = c->GetType().FindMethod("OnGUI");
    World::SafeCall(c, "OnGUI", [m, c] { m->call(*c, MethodArg{}); });
  }
}

}  // namespace engine
