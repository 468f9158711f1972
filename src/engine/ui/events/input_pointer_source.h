#pragma once
#include "engine/ui/events/pointer_source.h"

namespace engine {

// Reads the input layer's touches and mouse for the UI: the default pointer source, so real
// or scripted input (the game's --input script) reaches the event system. While fingers are
// down the mouse is left out, since on phones it only mirrors the first touch.
class InputPointerSource : public IPointerSource {
 public:
  PointerFrame ReadFrame() override;
};

}  // namespace engine
