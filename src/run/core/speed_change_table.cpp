/*
 * Fills and frees the fixed slot list; Add appends without sorting, so changes must arrive in time
 * order for Find's early stop to hold.
 */
#include "run/core/speed_change_table.h"

#include "run/core/time_slot_search.h"

void SpeedChangeTable::Reset() {
  for (Slot& slot : slots_) slot = Slot(kFree, kFree, kFree);
  used_ = 0;
}

bool SpeedChangeTable::Add(float time, float speed, float z) {
  if (used_ >= kSlotCount) return false;
  slots_[static_cast<size_t>(used_++)] = Slot(time, speed, z);
  return true;
}

const SpeedChangeTable::Slot& SpeedChangeTable::Find(float t) const {
  return *LastSlotBefore(slots_, t);
}
