/*
 * Registers the event and audio members, both defined inline in their headers.
 */
#include "ui/tween/h_tween_audio.h"
#include "ui/tween/h_tween_event.h"

ENGINE_REGISTER(HTweenEvent);
ENGINE_REGISTER(HTweenAudio);
