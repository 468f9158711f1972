/*
 * Calls RefillCells once from Start, and does nothing when the object has no CyclaneRect.
 */
#include "ui/lists/sg_init_on_start.h"

#include "engine/scene/game_object.h"
#include "ui/lists/cyclane_rect.h"

namespace SG {

ENGINE_REGISTER(InitOnStart);

void InitOnStart::Start() {
  if (CyclaneRect* list = gameObject()->GetComponent<CyclaneRect>()) list->RefillCells(0, false);
}

}  // namespace SG
