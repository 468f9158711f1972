#include "engine/core/event_list.h"

#include "engine/core/log.h"

namespace engine {

// Resolves each method name against the target's runtime type at every raise. A null target is
// skipped silently, an unknown method with a warning.
void EventListBase::InvokePersistent(const MethodArg& dynamicArg) {
  // Copy: a call may rebind the list.
  std::vector<PersistentCall> calls = calls_;
  for (auto& c : calls) {
    Object* target = c.target.get();
    if (!target) continue;
    const MethodBinding* m = target->GetType().FindMethod(c.method);
    if (!m) {
      Log::Warning("Event list: " + target->GetType().name + " has no method '" + c.method + "'",
                   target);
      continue;
    }
    // Void and Fixed both pass the stored argument; only Dynamic takes the raised value.
    const MethodArg& arg = c.mode == PersistentCall::Mode::Dynamic ? dynamicArg : c.argument;
    m->call(*target, arg);
  }
}

}  // namespace engine
