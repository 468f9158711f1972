#pragma once
#include <vector>

#include "engine/math/color.h"
#include "engine/render/gui.h"
#include "engine/scene/world_system.h"

namespace engine {

struct TypeInfo;

// Per-world state of the debug GUI, and the pass that calls OnGUI after LateUpdate.
class GuiPass : public WorldSystem {
 public:
  GuiPass();
  void BeginFrame() override;
  void AfterLateUpdate() override;

  std::vector<GuiRecord> records;
  Color color = Color::white();

 private:
  std::vector<const TypeInfo*> types_;  // types with an OnGUI method
};

}  // namespace engine
