/*
 * Answers a dependency check either inside the call or later through Answer, with one slot for a
 * held continuation.
 */
#include "services/sdk/firebase_platform.h"

void FirebasePlatformRecorder::CheckAndFixDependenciesAsync(
    std::function<void(FirebaseDependencyStatus)> continuation) {
  ++checks;
  if (holdAnswer) {
    held_ = std::move(continuation);
    return;
  }
  if (continuation) continuation(scriptedStatus);
}

void FirebasePlatformRecorder::Answer(FirebaseDependencyStatus status) {
  // Emptied before the call, so a second Answer does nothing and the continuation may start
  // another held check.
  auto continuation = std::move(held_);
  held_ = nullptr;
  if (continuation) continuation(status);
}
