#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/world_system.h"

namespace engine {

class TrailRenderer;

// Lays and ages the points of every enabled trail once a frame, after LateUpdate.
class TrailRecorder : public WorldSystem {
 public:
  static TrailRecorder& Current();
  void Add(TrailRenderer* trail);
  void Remove(TrailRenderer* trail);
  void AfterLateUpdate() override;

 private:
  std::vector<Ref<TrailRenderer>> trails_;
};

}  // namespace engine
