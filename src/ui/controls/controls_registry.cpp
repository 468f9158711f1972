/*
 * Registers PointerDown and UIFocus with the engine from one source file.
 */
#include "ui/controls/pointer_down.h"
#include "ui/controls/ui_focus.h"

ENGINE_REGISTER(PointerDown);
ENGINE_REGISTER(UIFocus);
