/*
 * Registers the rectangle scale tween with the engine's object system.
 */
#include "ui/tween/h_tween_scale.h"

ENGINE_REGISTER(HTweenScale);
