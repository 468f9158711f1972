/*
 * Registers ImageMatValueSet with the engine; the class adds no behaviour.
 */
#include "ui/controls/image_mat_value_set.h"

ENGINE_REGISTER(ImageMatValueSet);
