/*
 * Works out a renderer's final alpha by climbing the hierarchy on each call, without caching.
 */
#include "engine/ui/canvas_renderer.h"

#include "engine/ui/canvas_group.h"

namespace engine {

ENGINE_REGISTER(CanvasRenderer);

float CanvasRenderer::GetInheritedAlpha() const {
  return color_.a * EffectiveCanvasGroupState(transform()).alpha;
}

}  // namespace engine
