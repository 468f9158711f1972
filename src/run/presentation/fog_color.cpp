/*
 * Registers the marker type with the engine, with no other code.
 */
#include "run/presentation/fog_color.h"

ENGINE_REGISTER(FogColor);
