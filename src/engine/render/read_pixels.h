#pragma once
#include "engine/math/rect.h"

namespace engine {

class Texture2D;

// Copies `source` (pixels of the active render texture, or of the screen when none is active)
// into `target` at (destX, destY). Headless the source is uniformly its clear colour: the
// render texture's contents, or the main camera's background colour for the screen.
void ReadPixels(Texture2D& target, const Rect& source, int destX, int destY);

}  // namespace engine
