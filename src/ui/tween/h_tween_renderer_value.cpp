/*
 * Registers the material float tween with the engine's object system.
 */
#include "ui/tween/h_tween_renderer_value.h"

ENGINE_REGISTER(HTweenRendererValue);
