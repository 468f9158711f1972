/*
 * Registers the base class of the point scripts with the engine.
 */
#include "run/core/point_instance_base.h"

ENGINE_REGISTER(PointInstanceBase);
