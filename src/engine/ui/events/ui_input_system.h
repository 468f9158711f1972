#pragma once
#include <memory>

#include "engine/scene/world_system.h"
#include "engine/ui/events/pointer_source.h"

namespace engine {

class ScriptedPointerSource;

// Each frame, right after input sampling, feeds the pointer source's frame to the current
// event system's input module, so taps become UI events in the same frame. With no event
// system (or a disabled one) the frame is read and dropped.
class UIInputSystem : public WorldSystem {
 public:
  static UIInputSystem& Get();
  // After the input layer's sampling.
  int Order() const override { return 50; }
  void BeginFrame() override;
  void Shutdown() override { source_.reset(); }

  void SetPointerSource(std::shared_ptr<IPointerSource> source) { source_ = std::move(source); }
  IPointerSource* pointerSource() const { return source_.get(); }
  // Installs a scripted source and returns it (tests, headless scripts).
  ScriptedPointerSource& UseScriptedPointers();

 private:
  std::shared_ptr<IPointerSource> source_;
};

}  // namespace engine
