/*
 * Tracks the world's cameras in the order they were added and hands out the active, enabled ones.
 */
#include "engine/render/camera_registry.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace engine {

CameraRegistry& CameraRegistry::Current() { return World::Current().System<CameraRegistry>(); }

void CameraRegistry::Add(Camera* camera) {
  // Removing first keeps each camera listed once and moves a re-added one to the end.
  Remove(camera);
  cameras_.emplace_back(camera);
}

void CameraRegistry::Remove(Camera* camera) {
  // Empty references are swept out in the same pass.
  std::erase_if(cameras_, [camera](const Ref<Camera>& c) { return !c || c.get() == camera; });
}

std::vector<Camera*> CameraRegistry::Enabled() const {
  std::vector<Camera*> out;
  Enabled(out);
  return out;
}

void CameraRegistry::Enabled(std::vector<Camera*>& out) const {
  out.clear();
  for (auto& c : cameras_)
    if (Camera* cam = c.get(); cam && cam->isActiveAndEnabled()) out.push_back(cam);
}

}  // namespace engine
