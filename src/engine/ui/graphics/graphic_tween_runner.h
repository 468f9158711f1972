#pragma once
#include "engine/scene/world_system.h"
#include "engine/ui/component_list.h"

namespace engine {

class Graphic;

// Advances graphics' cross-fades once a frame, with the tween phase.
class GraphicTweenRunner : public WorldSystem {
 public:
  static GraphicTweenRunner& Get();
  void AfterRoutines() override;
  void Shutdown() override { fading_.Clear(); }
  void Add(Graphic* g) { fading_.Add(g); }
  void Remove(Graphic* g) { fading_.Remove(g); }

 private:
  ComponentList<Graphic> fading_;
};

}  // namespace engine
