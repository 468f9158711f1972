#pragma once
#include <iterator>

// The last slot whose time (`t1`) is below t, scanning from the first and stopping at the
// first slot at t or later; the first slot when none qualifies. Slots are kept in time order
// with free slots (the greatest float as their time) at the end. `slots` must not be empty.
template <class Slots>
const auto* LastSlotBefore(const Slots& slots, float t) {
  const auto* found = &*std::begin(slots);
  for (const auto& slot : slots) {
    if (slot.t1 >= t) break;
    found = &slot;
  }
  return found;
}
