/*
 * Shows the containers that match an index and hides the others, either by switching objects on
 * and off or by setting renderer alpha. HidesByAlpha chooses the way; for alpha, Awake activates
 * the listed objects and collects their graphics, whose alpha SetContainerState sets to 1 or 0.
 * AutoAdd builds the containers from child objects named by integers.
 */
#include "ui/controls/simple_game_object_switch_group.h"

#include <charconv>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(SimpleGameObjectSwitchGroup);

namespace {
// Active below `top`, judged by each object's own flag: while the group wakes, the objects
// below it may not have been told yet that their parents are active.
bool ActiveBelow(const engine::GameObject* object, const engine::GameObject* top) {
  // The flag of top itself is not looked at: the loop ends on reaching it.
  while (object && object != top) {
    if (!object->activeSelf()) return false;
    engine::Transform* parent = object->transform()->parent();
    object = parent ? parent->gameObject() : nullptr;
  }
  return true;
}
}  // namespace

void SimpleGameObjectSwitchGroup::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("gamoObjects", gamoObjects);
  v("notUseUIMode", notUseUIMode);
  v("UIMode", UIMode);
  v("index", index);
}

void SimpleGameObjectSwitchGroup::RegisterMethods(engine::MethodTable& t) {
  // One name for both shapes: a call with an int sets that index, a call without one
  // re-applies the stored index.
  t.AddBinding(
      {"SetIndex", engine::ArgKind::Int, [](engine::Object& o, const engine::MethodArg& arg) {
         auto& group = static_cast<SimpleGameObjectSwitchGroup&>(o);
         // get_if gives null when the argument holds no int, which picks the form without an
         // index.
         if (const int* value = std::get_if<int>(&arg))
           group.SetIndex(*value);
         else
           group.SetIndex();
       }});
  t.Add("AutoAdd", &SimpleGameObjectSwitchGroup::AutoAdd);
}

void SimpleGameObjectSwitchGroup::Awake() {
  // Replaces the value loaded through Fields.
  UIMode = dynamic_cast<engine::RectTransform*>(transform()) != nullptr;
  if (!HidesByAlpha()) return;
  for (GamoObjectContainer_Simple& container : gamoObjects) {
    container.graphics.clear();
    for (const auto& ref : container.gameObjects) {
      engine::GameObject* object = ref.get();
      if (!object) continue;
      // Read first, because SetActive(true) overwrites it.
      const bool wasActive = object->activeSelf();
      object->SetActive(true);
      std::vector<engine::Ref<engine::Graphic>> found;
      // The search takes in inactive graphics too; ActiveBelow then drops those under a
      // switched-off child, so they are not collected for alpha changes.
      for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>(true))
        if (ActiveBelow(graphic->gameObject(), object)) found.emplace_back(graphic);
      // Empty references add no list, so positions here need not match those in gameObjects.
      container.graphics.push_back(std::move(found));
      SetContainerState(container, wasActive);
    }
  }
}

void SimpleGameObjectSwitchGroup::SetContainerState(GamoObjectContainer_Simple& container,
                                                    bool shown) {
  if (HidesByAlpha()) {
    for (const auto& perObject : container.graphics)
      for (const auto& ref : perObject)
        if (engine::Graphic* graphic = ref.get())
          // A graphic that has not woken yet has no renderer of its own.
          graphic->gameObject()->GetOrAddComponent<engine::CanvasRenderer>()->SetAlpha(
              shown ? 1.0f : 0.0f);
    return;
  }
  for (const auto& ref : container.gameObjects)
    if (engine::GameObject* object = ref.get()) object->SetActive(shown);
}

void SimpleGameObjectSwitchGroup::SetIndex(int newIndex) {
  for (GamoObjectContainer_Simple& container : gamoObjects) {
    // An index that no container has hides them all; containers sharing an index are shown
    // together.
    SetContainerState(container, container.index == newIndex);
    // Raised for each container, shown or hidden, and before the later ones have switched.
    container.onSetIndex.Invoke();
  }
}

void SimpleGameObjectSwitchGroup::AutoAdd() {
  engine::Transform* self = transform();
  // Filled apart and moved in at the end, so a bad name halfway leaves gamoObjects as it was.
  std::vector<GamoObjectContainer_Simple> made;
  for (int i = 0; i < self->childCount(); ++i) {
    engine::Transform* child = self->GetChild(i);
    const std::string& name = child->gameObject()->name();
    GamoObjectContainer_Simple container;
    const char* end = name.data() + name.size();
    auto [stop, error] = std::from_chars(name.data(), end, container.index);
    // The whole name must parse: "12" and "-3" pass, while "+3", " 3" and "3a" do not.
    if (name.empty() || error != std::errc() || stop != end) {
      engine::Log::Error("SimpleGameObjectSwitchGroup.AutoAdd: child name '" + name +
                             "' is not a decimal integer; the containers are left unchanged",
                         this);
      return;
    }
    container.gameObjects.emplace_back(child->gameObject());
    made.push_back(std::move(container));
  }
  // The new containers hold no graphics yet; for hiding by alpha Awake collects them, so the list
  // must be in place before Awake.
  gamoObjects = std::move(made);
}
