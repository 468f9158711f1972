#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/core/h_action.h"

namespace framework {

// The toolbox's keyed delayed calls, in three parallel lists (index i of each is one call).
class KeyedDelayedCalls {
 public:
  // A pending key only gets its remaining time reset; its first action stays.
  void Set(const std::string& key, H_Action<> method, float time);
  bool Has(const std::string& key) const;
  void Cancel(const std::string& key);
  size_t size() const { return delayInvokeKey.size(); }

  // Counts down the calls present when the pass starts, newest first; a due call is taken out,
  // then called. A call cancelled during the pass is not called; one added during it waits for
  // the next pass. A call that throws is logged.
  void Advance(float deltaTime, const engine::Object* context);

 private:
  std::ptrdiff_t IndexOfKey(const std::string& key) const;
  std::ptrdiff_t IndexOfSerial(uint64_t serial) const;
  void EraseAt(size_t index);

  std::vector<std::string> delayInvokeKey;
  std::vector<H_Action<>> delayInvokeMethod;
  std::vector<float> delayInvokeTimer;
  std::vector<uint64_t> delayInvokeSerial;  // identity of each call across changes in a pass
  std::vector<uint64_t> pass_;              // reused, so a pass does not allocate
  uint64_t nextSerial_ = 1;
};

}  // namespace framework
