#pragma once
#include <array>
#include <limits>

#include "framework/core/param_struct.h"

// The speed changes of the current chart: a fixed list of ten slots (time s, speed units/s,
// z units at that time), reused for every chart. A free slot holds the greatest float in all
// three members, so it also ends every scan.
class SpeedChangeTable {
 public:
  using Slot = ParamStruct<float, float, float>;
  static constexpr int kSlotCount = 10;
  static constexpr float kFree = std::numeric_limits<float>::max();

  SpeedChangeTable() { Reset(); }

  // Frees every slot.
  void Reset();
  // Writes the next free slot; false when all ten are taken (the change is not kept).
  bool Add(float time, float speed, float z);
  // The last slot whose time is below t, scanning from the first and stopping at the first
  // slot at t or later; slot 0 when none qualifies.
  const Slot& Find(float t) const;
  // The slot found for t lies before t: its speed applies.
  bool Applies(float t) const { return Find(t).t1 < t; }

  int used() const { return used_; }
  const std::array<Slot, kSlotCount>& slots() const { return slots_; }

 private:
  std::array<Slot, kSlotCount> slots_;
  int used_ = 0;
};
