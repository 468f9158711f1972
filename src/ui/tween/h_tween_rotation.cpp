/*
 * Registers the local rotation tween with the engine's object system.
 */
#include "ui/tween/h_tween_rotation.h"

ENGINE_REGISTER(HTweenRotation);
