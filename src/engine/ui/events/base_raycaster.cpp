/*
 * Keeps the registry's raycaster list in step with raycasters being enabled and disabled.
 */
#include "engine/ui/events/base_raycaster.h"

#include "engine/ui/ui_registry.h"

namespace engine {

ENGINE_REGISTER(BaseRaycaster);

void BaseRaycaster::OnEnable() { UIRegistry::Get().raycasters.Add(this); }
void BaseRaycaster::OnDisable() { UIRegistry::Get().raycasters.Remove(this); }

}  // namespace engine
