/*
 * Switches its object off once at start: with ActiveQualityLevel 2, tier 2 stays and tier 3 goes.
 */
#include "run/v11/quality_switch_v11.h"

#include "engine/scene/game_object.h"
#include "run/flow/h_game_manager.h"

ENGINE_REGISTER(QualitySwitch_V11);

void QualitySwitch_V11::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("ActiveQualityLevel", ActiveQualityLevel);
}

void QualitySwitch_V11::Start() {
  if (ActiveQualityLevel < HGameManager::QualityLevel()) gameObject()->SetActive(false);
}
