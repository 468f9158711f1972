#pragma once
#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphics/graphic.h"

// The objects shown for one index of a SimpleGameObjectSwitchGroup.
struct GamoObjectContainer_Simple {
  int index = 0;
  std::vector<engine::Ref<engine::GameObject>> gameObjects;
  engine::EventList<> onSetIndex;
  // In UI mode: the graphics under each object, collected when the group wakes.
  std::vector<std::vector<engine::Ref<engine::Graphic>>> graphics;

  void Fields(engine::FieldVisitor& v) {
    v("index", index);
    v("gameObjects", gameObjects);
    v("onSetIndex", onSetIndex);
  }
};

// Shows the objects of one index and hides the rest. On a UI object with notUseUIMode off it
// hides by render alpha and keeps every object active, so layouts and canvases are not rebuilt.
class SimpleGameObjectSwitchGroup : public engine::Behaviour {
  ENGINE_OBJECT(SimpleGameObjectSwitchGroup, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  // Every container's event is raised, the hidden ones' too.
  void SetIndex(int newIndex);
  void SetIndex() { SetIndex(index); }
  // One container per child, indexed by the child's name; leaves the list as it was when a
  // name is not a decimal integer.
  void AutoAdd();
  static void RegisterMethods(engine::MethodTable& t);

  std::vector<GamoObjectContainer_Simple> gamoObjects;
  bool notUseUIMode = true;
  bool UIMode = false;
  int index = 0;

 private:
  bool HidesByAlpha() const { return UIMode && !notUseUIMode; }
  void SetContainerState(GamoObjectContainer_Simple& container, bool shown);
};
