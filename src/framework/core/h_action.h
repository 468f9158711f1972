#pragma once
#include <cstddef>

#include "engine/core/delegate.h"

// The app's callback types: delegates with identity, so that a handler added to an event can
// be removed again by an equal delegate. Results come first in H_ActionR, as the game writes it.
namespace framework::detail {
template <std::size_t N>
constexpr bool kAtMostTenArguments = N <= 10;
}  // namespace framework::detail

template <class... A>
  requires framework::detail::kAtMostTenArguments<sizeof...(A)>
using H_Action = engine::Delegate<void(A...)>;

template <class R, class... A>
  requires framework::detail::kAtMostTenArguments<sizeof...(A)>
using H_ActionR = engine::Delegate<R(A...)>;
