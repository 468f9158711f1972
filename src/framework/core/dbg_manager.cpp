/*
 * Passes a finished message and its optional sender to the engine log; None and Exception share
 * the info channel through the default case.
 */
#include "framework/core/dbg_manager.h"

#include "engine/core/log.h"

void DbgManager::LogLevelFormat(LogLevel level, const std::string& message,
                                const engine::Object* sender) {
  switch (level) {
    case LogLevel::Warning: engine::Log::Warning(message, sender); break;
    case LogLevel::Error: engine::Log::Error(message, sender); break;
    default: engine::Log::Info(message, sender); break;
  }
}
