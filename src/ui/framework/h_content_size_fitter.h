#pragma once
#include "engine/ui/layout/content_size_fitter.h"

// The toolkit's content-size fitter under the game's own name, for templates that use it.
class HContentSizeFitter : public engine::ContentSizeFitter {
  ENGINE_OBJECT(HContentSizeFitter, engine::ContentSizeFitter)
};
