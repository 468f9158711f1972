/*
 * Registers the position tween, whose code is inline in its header.
 */
#include "ui/tween/h_tween_position.h"

ENGINE_REGISTER(HTweenPosition);
