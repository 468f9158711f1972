/*
 * Registers ChangeModelPoint with the engine; the class is otherwise complete in its header.
 */
#include "run/core/change_model_point.h"

ENGINE_REGISTER(ChangeModelPoint);
