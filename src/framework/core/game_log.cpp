/*
 * Keeps the log threshold in per-world state and sends each admitted message, with a level prefix,
 * to the engine's log.
 */
#include "framework/core/game_log.h"


#include "engine/core/log.h"
#include "framework/core/world_local.h"

namespace ZelkGameLibs {
namespace {
struct GameLogState {
  EDebugLevel level = static_cast<EDebugLevel>(0);
};
}  // namespace

EDebugLevel GameLog::DebugLevel() {
  // Without world state the threshold reads as 0, and set_DebugLevel stores nothing.
  auto* state = framework::WorldLocalOrNull<GameLogState>();
  return state ? state->level : static_cast<EDebugLevel>(0);
}

void GameLog::set_DebugLevel(EDebugLevel level) {
  if (auto* state = framework::WorldLocalOrNull<GameLogState>()) state->level = level;
}

void GameLog::Print(EDebugLevel level, std::string_view message) {
  // The overloads without arguments come here unchecked, so the test is needed besides the one in
  // PrintFormat.
  if (!Admits(level)) return;
  std::string text;
  switch (level) {
    case EDebugLevel::Debug: text = "[DEBUG]--"; break;
    case EDebugLevel::Info: text = "[INFO]--"; break;
    case EDebugLevel::Warn: text = "[WARN]--"; break;
    default: text = "[ERROR]--"; break;
  }
  text += message;
  if (level == EDebugLevel::Warn) engine::Log::Warning(text);
  else if (level == EDebugLevel::Error) engine::Log::Error(text);
  else engine::Log::Info(text);
}

}  // namespace ZelkGameLibs
