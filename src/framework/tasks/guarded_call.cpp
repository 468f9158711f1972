/*
 * Turns an exception caught from a game callback into a log line, so that GuardedCall can carry
 * on.
 */
#include "framework/tasks/guarded_call.h"

#include <stdexcept>

namespace framework {

// `error` must not be null, as rethrowing a null exception_ptr is undefined.
std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void LogCallbackError(const engine::Object* context, const std::string& what,
                      const std::exception_ptr& error) {
  // A destroyed object is not asked for its name.
  std::string name = context && !context->IsDestroyed() ? context->name() : std::string();
  engine::Log::Error(what + " of '" + name + "' threw: " + ExceptionText(error), context);
}

}  // namespace framework
