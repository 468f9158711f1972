#pragma once
#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class ICanvasElement;
}

// Diagnostic: logs every frame which UI elements wait for a layout or a mesh rebuild, and the
// canvas that rebuilds for them.
class UGUIUtil : public engine::Behaviour {
  ENGINE_OBJECT(UGUIUtil, engine::Behaviour)

  void Update() override;

 private:
  static std::string CanvasNameOf(const engine::ICanvasElement& element);
};
