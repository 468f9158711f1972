/*
 * Registers the 3D anchored position tween, defined inline in its header.
 */
#include "ui/tween/h_tween_anchors_position_3d.h"

ENGINE_REGISTER(HTweenAnchorsPosition3D);
