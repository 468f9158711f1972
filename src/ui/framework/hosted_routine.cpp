#include "ui/framework/hosted_routine.h"

#include <exception>

#include "engine/scene/game_object.h"

namespace H_UIFramework {

engine::Routine RunHosted(engine::Behaviour* host, engine::Routine routine, bool* finished) {
  *finished = false;
  if (!engine::IsAlive(host) || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
    co_await std::move(routine);
    *finished = true;
    co_return;
  }
  engine::Coroutine running = host->StartCoroutine(std::move(routine));
  co_await running;
  const auto& state = running.state();
  // An end by an exception in the first step was not handed to this waiter.
  if (state && state->error) std::rethrow_exception(state->error);
  *finished = state && state->done;
}

}  // namespace H_UIFramework
