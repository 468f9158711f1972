#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/tasks/repeating_item.h"

namespace framework {

// The toolbox's named repeating calls, advanced in registration order once per frame.
class RepeatingCalls {
 public:
  // False (and nothing registered) when the name is already registered.
  bool Register(RepeatingItem item);
  // Removes the first call of that name; an unknown name does nothing.
  void Cancel(const std::string& name);
  bool Contains(const std::string& name) const;
  size_t size() const { return entries_.size(); }

  // Calls due in this frame run in list order; a call registered during the pass is reached in
  // the same pass, a call cancelled during it is not called. A call that throws is logged.
  void Advance(float deltaTime, const engine::Object* context);

 private:
  struct Entry {
    RepeatingItem item;
    uint64_t serial = 0;
  };
  std::ptrdiff_t IndexOf(uint64_t serial) const;
  void EraseAt(std::ptrdiff_t index);

  std::vector<Entry> entries_;
  uint64_t nextSerial_ = 1;
  std::ptrdiff_t walk_ = -1;  // index being advanced, -1 outside a pass
};

}  // namespace framework
