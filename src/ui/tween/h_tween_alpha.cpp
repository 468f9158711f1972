/*
 * Registers the alpha tween, whose code is inline in its header.
 */
#include "ui/tween/h_tween_alpha.h"

ENGINE_REGISTER(HTweenAlpha);
