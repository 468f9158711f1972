/*
 * Registers the material colour tween with the engine's object system.
 */
#include "ui/tween/h_tween_renderer_color.h"

ENGINE_REGISTER(HTweenRendererColor);
