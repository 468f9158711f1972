#pragma once
#include "engine/render/texture_sampler.h"

namespace engine {

// Without font files a glyph is drawn as a filled box inside its quad: the margins keep
// neighbouring letters apart and the bottom ones leave the descent.
TextureView GlyphBoxTexture();

}  // namespace engine
