/*
 * Keeps named timers in a list and fires those that are due from Advance. A callback may register
 * or cancel calls while the list is being walked, so the position lives in walk_, where EraseAt
 * can correct it, and each entry has a serial that identifies it after its callback returns.
 */
#include "framework/tasks/repeating_calls.h"

#include "framework/tasks/guarded_call.h"

namespace framework {

bool RepeatingCalls::Register(RepeatingItem item) {
  if (Contains(item.name)) return false;
  entries_.push_back({std::move(item), nextSerial_++});
  return true;
}

bool RepeatingCalls::Contains(const std::string& name) const {
  for (const auto& e : entries_)
    if (e.item.name == name) return true;
  return false;
}

void RepeatingCalls::Cancel(const std::string& name) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].item.name == name) {
      EraseAt(static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

std::ptrdiff_t RepeatingCalls::IndexOf(uint64_t serial) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].serial == serial) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

void RepeatingCalls::EraseAt(std::ptrdiff_t index) {
  entries_.erase(entries_.begin() + index);
  // With walk_ at 2, erasing index 0 moves the current entry to 1; walk_ follows, and the loop's
  // increment then reaches the entry that was at 3.
  if (walk_ >= 0 && index <= walk_) --walk_;  // keep the pass on the next unvisited entry
}

void RepeatingCalls::Advance(float deltaTime, const engine::Object* context) {
  for (walk_ = 0; walk_ < static_cast<std::ptrdiff_t>(entries_.size()); ++walk_) {
    RepeatingItem& item = entries_[static_cast<size_t>(walk_)].item;
    item.currentTime += deltaTime;
    bool due = false, last = false;
    if (!item.start) {
      if (item.currentTime >= item.delayTime) {
        item.start = true;
        // The call after the delay counts as the first: with a repeatCount of 3, two more follow
        // at repeatRate and the third is the last.
        item.currentConut = 1;
        item.currentTime = 0;
        due = true;
      }
    } else if (item.currentTime >= item.repeatRate) {
      item.currentConut += 1;
      // Time beyond the rate is dropped, so one long frame gives one call and not several.
      item.currentTime = 0;
      due = true;
      last = item.currentConut >= item.repeatCount;
    }
    if (!due) continue;
    uint64_t serial = entries_[static_cast<size_t>(walk_)].serial;
    // Registering can reallocate entries_ and cancelling can erase this entry, so `item` must not
    // be used after the call; the copies keep the running callback and its name alive.
    H_Action<> method = item.method;  // the list may change during the call
    std::string name = item.name;
    GuardedCall(context, "repeating call '" + name + "'", [&] {
      if (method) method();
    });
    if (last) {
      // Looked up by serial, not by name or position: the callback may have cancelled itself and
      // registered the same name again, and that new entry has to stay.
      std::ptrdiff_t index = IndexOf(serial);
      if (index >= 0) EraseAt(index);
    }
  }
  walk_ = -1;
}

}  // namespace framework
