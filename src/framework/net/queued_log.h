#pragma once
#include <string>

namespace framework::net {

// Hands an error text to the main thread (text queue), which writes it to the engine's log.
void QueueErrorLog(std::string text);

}  // namespace framework::net
