#pragma once
#include <memory>

#include "framework/core/h_action.h"

namespace framework::net {

// A relay to the caller's callback that a worker may copy freely: copies share the callback
// instead of copying what it captured, and it is only ever called on the main thread. Empty
// when the callback is.
template <class... A>
H_Action<A...> ShareCallback(H_Action<A...> callback) {
  if (!callback) return {};
  auto held = std::make_shared<const H_Action<A...>>(std::move(callback));
  return H_Action<A...>([held](A... args) { (*held)(args...); });
}

}  // namespace framework::net
