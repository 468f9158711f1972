#pragma once
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace framework {

std::string ExceptionText(const std::exception_ptr& error);

// Logs what a game callback threw, in the engine's words for a failing callback.
void LogCallbackError(const engine::Object* context, const std::string& what,
                      const std::exception_ptr& error);

// Runs a game callback; an exception is logged and the caller goes on.
template <class F>
void GuardedCall(const engine::Object* context, const std::string& what, F&& f) {
  try {
    f();
  } catch (...) {
    LogCallbackError(context, what, std::current_exception());
  }
}

}  // namespace framework
