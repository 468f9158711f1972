/*
 * Keeps one manager reference per world and eases that manager's stored look point.
 */
#include "run/presentation/camera_pos_manager.h"

#include <algorithm>

#include "framework/core/world_local.h"

ENGINE_REGISTER(CameraPosManager);

namespace {
struct CameraPosInstance {
  engine::Ref<CameraPosManager> instance;
};
}  // namespace

CameraPosManager* CameraPosManager::Instance() {
  return framework::WorldLocal<CameraPosInstance>().instance.get();
}

void CameraPosManager::Awake() { framework::WorldLocal<CameraPosInstance>().instance = this; }

void CameraPosManager::UpdateLookAt(const engine::Vector3& targetPos, float value) {
  // The clamp prevents overshooting: from 0 toward 8, a value of 0.25 gives 2, and 1 or more lands
  // on 8.
  const float f = std::clamp(value, 0.0f, 1.0f);
  lastLookAtVector3 = lastLookAtVector3 + (targetPos - lastLookAtVector3) * f;
}
