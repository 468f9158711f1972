/*
 * Registers both sprite sequence players and HTweenAnimator with the engine's object system.
 */
#include "ui/tween/h_tween_sequence_frame.h"

#include "ui/tween/h_tween_animator.h"

ENGINE_REGISTER(HTweenSequenceFrame);
ENGINE_REGISTER(HTweenSpriteSequenceFrame);
ENGINE_REGISTER(HTweenAnimator);
