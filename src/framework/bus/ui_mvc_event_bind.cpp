/*
 * Registers the component; its data and field visiting are declared inline.
 */
#include "framework/bus/ui_mvc_event_bind.h"

ENGINE_REGISTER(UIMVCEventBind);
