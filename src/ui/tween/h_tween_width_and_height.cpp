/*
 * Registers the rectangle size tween with the engine's object system.
 */
#include "ui/tween/h_tween_width_and_height.h"

ENGINE_REGISTER(HTweenWidthAndHeight);
