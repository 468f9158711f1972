#pragma once
#include <cstdint>
#include <map>
#include <optional>

namespace engine {

// Numbers the pointers a platform reports (the mouse as a finger, touch fingers) as phones
// number fingers: each press takes the lowest id not held by another pointer, kept until
// it lifts.
class PointerIds {
 public:
  // The id of the pointer `key`, given one when it is new.
  int Press(int64_t key);
  std::optional<int> Find(int64_t key) const;
  // The id the pointer held, now free; nothing for a pointer that was not down.
  std::optional<int> Release(int64_t key);
  bool empty() const { return ids_.empty(); }

 private:
  std::map<int64_t, int> ids_;
};

}  // namespace engine
