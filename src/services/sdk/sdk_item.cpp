/*
 * Registers the marker component with the engine; it adds no behaviour of its own.
 */
#include "services/sdk/sdk_item.h"

ENGINE_REGISTER(SDKItem);
