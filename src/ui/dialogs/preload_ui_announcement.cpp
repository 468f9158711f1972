/*
 * Registers the placeholder behaviour with the engine and adds no logic.
 */
#include "ui/dialogs/preload_ui_announcement.h"

ENGINE_REGISTER(PreLoad_UI_Announcement);
