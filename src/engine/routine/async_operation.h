#pragma once
#include <functional>
#include <memory>

#include "engine/core/event.h"

namespace engine {

// Work that completes later (resource loads, scene loads, web requests); routines can await it.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  virtual float progress() const { return done_ ? 1.0f : progress_; }
  int priority = 0;
  // Scene loads hold at 0.9 until this is true.
  bool allowSceneActivation = true;
  // Raised once, when the operation completes.
  Event<void(AsyncOperation&)> completed;

  void SetProgress(float p) { progress_ = p; }
  void Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    completed.Invoke(*this);
  }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
};

}  // namespace engine
