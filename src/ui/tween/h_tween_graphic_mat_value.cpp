/*
 * Registers the material value tween, whose code is inline in its header.
 */
#include "ui/tween/h_tween_graphic_mat_value.h"

ENGINE_REGISTER(HTweenGraphicMatValue);
