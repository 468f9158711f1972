/*
 * Adds up frame time and steps a counter each time the interval is reached.
 */
#include "ui/controls/wait_symbol.h"

#include <limits>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

ENGINE_REGISTER(WaitSymbol);

void WaitSymbol::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("framesInterval", framesInterval);
}

void WaitSymbol::Start() { m_Symobl = gameObject()->GetComponent<engine::Image>(); }

void WaitSymbol::Update() {
  TempFrames += engine::Time::deltaTime();
  if (TempFrames < framesInterval) return;
  // Time beyond the interval is dropped: at 0.06, frames of 0.05 seconds step the counter every
  // second frame.
  TempFrames = 0;
  // Wraps to 0 at the largest int, because signed overflow is undefined.
  TempSub = TempSub == std::numeric_limits<int>::max() ? 0 : TempSub + 1;
  UpdateSprite();
}
