/*
 * Registers the in-run HUD's manager and view with the engine.
 */
#include "screens/ui_game_score_screen.h"

ENGINE_REGISTER(UI_GameScoreManager);
ENGINE_REGISTER(UI_GameScoreView);
