/*
 * Lets a worker thread report an error by queueing the text with a callback that logs it on the
 * main thread.
 */
#include "framework/net/queued_log.h"

#include "engine/core/log.h"
#include "framework/tasks/game_tools.h"

namespace framework::net {

void QueueErrorLog(std::string text) {
  GameTools::RegisterMainThreadCallBack_String(
      H_Action<std::string>([](std::string message) { engine::Log::Error(message); }),
      std::move(text));
}

}  // namespace framework::net
