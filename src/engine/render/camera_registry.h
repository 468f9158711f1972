#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/world_system.h"

namespace engine {

class Camera;

// The enabled cameras of a world, in the order they were enabled.
class CameraRegistry : public WorldSystem {
 public:
  static CameraRegistry& Current();
  void Add(Camera* camera);
  void Remove(Camera* camera);
  std::vector<Camera*> Enabled() const;
  // The same into `out` (cleared first).
  void Enabled(std::vector<Camera*>& out) const;

 private:
  std::vector<Ref<Camera>> cameras_;
};

}  // namespace engine
