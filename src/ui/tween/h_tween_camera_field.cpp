/*
 * Registers the camera field tween, whose code is inline in its header.
 */
#include "ui/tween/h_tween_camera_field.h"

ENGINE_REGISTER(HTweenCameraField);
