#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/gui.h"
#include "engine/scene/world_system.h"

namespace engine {

class Component;

// Per-world state of the debug GUI, and the pass that calls OnGUI after LateUpdate.
class GuiPass : public WorldSystem {
 public:
  void BeginFrame() override;
  void AfterLateUpdate() override;

  std::vector<GuiRecord> records;
  Color color = Color::white();

 private:
  std::vector<Ref<Component>> targets_;  // this frame's OnGUI components, room kept
};

}  // namespace engine
