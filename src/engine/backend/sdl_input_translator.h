#pragma once
#include "engine/backend/pointer_ids.h"

union SDL_Event;

namespace engine {

// Reports SDL events to the current world as its devices would: the left mouse button and
// touch fingers as touches (the engine mirrors the first one to the mouse, as phones do), the
// other buttons, motion and the wheel as mouse input, keys as keys; window resizes to the
// Screen, focus and minimising as application focus and pause, closing as a quit (exit 0).
// Window pixels (from the top left) are scaled to screen pixels (from the bottom left).
class SdlInputTranslator {
 public:
  void Handle(const SDL_Event& event, int windowWidth, int windowHeight);

 private:
  bool mouseDown_ = false;
  PointerIds pointers_;
};

}  // namespace engine
