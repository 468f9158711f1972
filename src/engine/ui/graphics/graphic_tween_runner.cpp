/*
 * Advances the registered fades by the frame's time, writes their colours to the renderers, and
 * drops those that have ended, were stopped or can no longer be shown.
 */
#include "engine/ui/graphics/graphic_tween_runner.h"

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphics/graphic.h"

namespace engine {

GraphicTweenRunner& GraphicTweenRunner::Get() {
  return World::Current().System<GraphicTweenRunner>();
}

void GraphicTweenRunner::AfterRoutines() {
  fading_.ForEach([this](Graphic* g) {
    ColorTween& t = g->tween_;
    CanvasRenderer* cr = g->canvasRenderer();
    if (!t.active || !cr || !g->isActiveAndEnabled()) {
      t.active = false;
      fading_.Remove(g);
      return;
    }
    t.elapsed += t.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    cr->SetColor(t.Evaluate(cr->GetColor()));
    // Checked after the colour is set, so the last step still reaches the target, with Evaluate
    // clamping any overshoot.
    if (t.elapsed >= t.duration) {
      t.active = false;
      fading_.Remove(g);
    }
  });
}

}  // namespace engine
