/*
 * Keeps delayed actions by key and runs each once its time is used up. Set adds a call or resets
 * its timer, and Advance counts down and fires. Actions may change the lists while a pass runs, so
 * Advance follows calls by serial number instead of index.
 */
#include "framework/tasks/keyed_delayed_calls.h"

#include "framework/tasks/guarded_call.h"

namespace framework {

std::ptrdiff_t KeyedDelayedCalls::IndexOfKey(const std::string& key) const {
  for (size_t i = 0; i < delayInvokeKey.size(); ++i)
    if (delayInvokeKey[i] == key) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

std::ptrdiff_t KeyedDelayedCalls::IndexOfSerial(uint64_t serial) const {
  for (size_t i = 0; i < delayInvokeSerial.size(); ++i)
    if (delayInvokeSerial[i] == serial) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

void KeyedDelayedCalls::EraseAt(size_t i) {
  auto at = static_cast<std::ptrdiff_t>(i);
  // All four lists must lose the same index, or later entries would pair a key with another call's
  // action.
  delayInvokeKey.erase(delayInvokeKey.begin() + at);
  delayInvokeMethod.erase(delayInvokeMethod.begin() + at);
  delayInvokeTimer.erase(delayInvokeTimer.begin() + at);
  delayInvokeSerial.erase(delayInvokeSerial.begin() + at);
}

void KeyedDelayedCalls::Set(const std::string& key, H_Action<> method, float time) {
  std::ptrdiff_t i = IndexOfKey(key);
  if (i >= 0) {
    delayInvokeTimer[static_cast<size_t>(i)] = time;
    return;
  }
  delayInvokeKey.push_back(key);
  delayInvokeMethod.push_back(std::move(method));
  delayInvokeTimer.push_back(time);
  delayInvokeSerial.push_back(nextSerial_++);
}

bool KeyedDelayedCalls::Has(const std::string& key) const { return IndexOfKey(key) >= 0; }

void KeyedDelayedCalls::Cancel(const std::string& key) {
  std::ptrdiff_t i = IndexOfKey(key);
  if (i >= 0) EraseAt(static_cast<size_t>(i));
}

void KeyedDelayedCalls::Advance(float deltaTime, const engine::Object* context) {
  if (delayInvokeSerial.empty()) return;
  // Works from a copy of the serials, so calls added by an action are not visited in this pass.
  pass_.assign(delayInvokeSerial.begin(), delayInvokeSerial.end());
  for (size_t k = pass_.size(); k-- > 0;) {
    std::ptrdiff_t found = IndexOfSerial(pass_[k]);
    if (found < 0) continue;  // cancelled by an earlier action of this pass
    auto i = static_cast<size_t>(found);
    delayInvokeTimer[i] -= deltaTime;
    // A time of 0.5 with steps of 0.25 reaches 0 and fires on the second pass.
    if (delayInvokeTimer[i] > 0) continue;
    // Action and key are taken out before the entry is erased, and the erase comes before the
    // call, so the action can Set the same key again as a new entry.
    H_Action<> method = std::move(delayInvokeMethod[i]);
    std::string key = delayInvokeKey[i];
    EraseAt(i);
    GuardedCall(context, "delayed call '" + key + "'", [&] {
      if (method) method();
    });
  }
}

}  // namespace framework
