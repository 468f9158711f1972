/*
 * Turns a relative delay into an absolute running time: 12 plus 3 stores 15.
 */
#include "framework/core/time_event.h"

#include "engine/time/time.h"

namespace ZelkGameLibs {

void TimeEvent::SetExcuteTime(float delayTime) { excuteTime = engine::Time::time() + delayTime; }

}  // namespace ZelkGameLibs
