/*
 * Registers the anchored position tween, whose code is inline in its header.
 */
#include "ui/tween/h_tween_anchors_position.h"

ENGINE_REGISTER(HTweenAnchorsPosition);
