/*
 * Registers EmptyForRaycast with the engine; its behaviour sits in the class.
 */
#include "framework/core/empty_for_raycast.h"

namespace ZelkGameLibs {
ENGINE_REGISTER(EmptyForRaycast);
}  // namespace ZelkGameLibs
