/*
 * Registers the revive offer's manager and view with the engine.
 */
#include "screens/ui_revive_screen.h"

ENGINE_REGISTER(UI_ReviveManager);
ENGINE_REGISTER(UI_ReviveView);
