/*
 * Registers the invisible hit-test graphic with the engine's type registry.
 */
#include "ui/graphics/empty4_raycast.h"

ENGINE_REGISTER(Empty4Raycast);
