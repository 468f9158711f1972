/*
 * Draws the current world's cameras, canvases and GUI records through one TriangleRasterizer per
 * call. Both entry points first rebuild the canvas list in the world's ScreenDrawCache, then hand
 * it to DrawCameraView, which clears, draws the scene and then the canvases that belong to that
 * camera. RenderScreen does this for each screen camera in depth order and adds overlay canvases
 * and GUI records on top. The rasterizer is a local, so with workers, draws still held back are
 * filled when it is destroyed on return.
 */
#include "engine/render/world_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/app/screen.h"
#include "engine/render/camera.h"
#include "engine/render/camera_registry.h"
#include "engine/render/canvas_pass.h"
#include "engine/render/gui_draw.h"
#include "engine/render/gui_pass.h"
#include "engine/render/raster_target.h"
#include "engine/render/render_view.h"
#include "engine/render/scene_pass.h"
#include "engine/render/triangle_rasterizer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layers.h"
#include "engine/ui/ui_registry.h"

namespace engine {
namespace {

// The engine camera a screen-space-camera canvas draws through, or null (it is then drawn
// as an overlay, as it is laid out).
const Camera* CanvasCamera(const Canvas& root) {
  if (root.renderMode() != RenderMode::ScreenSpaceCamera) return nullptr;
  return dynamic_cast<const Camera*>(root.worldCameraComponent());
}

// A camera-space canvas without a usable camera counts as overlay, since no DrawCameraView call
// would match it. One whose camera exists but is not drawn this time appears in neither place.
bool IsOverlay(const Canvas& root) {
  return root.renderMode() == RenderMode::ScreenSpaceOverlay ||
         (root.renderMode() == RenderMode::ScreenSpaceCamera && !CanvasCamera(root));
}

void DisplayedCanvases(std::vector<Canvas*>& out) {
  // Emptied before the early return, so pointers from an earlier frame do not linger in the cached
  // list.
  out.clear();
  World* w = World::CurrentOrNull();
  if (!w || !w->FindSystem<UIRegistry>()) return;
  UIRegistry::Get().SortedCanvases(out);
  std::erase_if(out, [](const Canvas* c) { return !c->IsDisplayed(); });
}

void DrawCameraView(const Camera& camera, TriangleRasterizer& raster, const PixelRect& viewport,
                    const std::vector<Canvas*>& canvases) {
  if (viewport.empty()) return;
  const Color32 background(camera.backgroundColor);
  const float far = 1.0f;
  const uint8_t noMask = 0;
  // Skybox clears to the background colour just as SolidColor does. Flags other than these and
  // Nothing reset depth and stencil alone, so the colours of earlier cameras stay visible beneath.
  const bool clearColor = camera.clearFlags == CameraClearFlags::SolidColor ||
                          camera.clearFlags == CameraClearFlags::Skybox;
  if (camera.clearFlags != CameraClearFlags::Nothing)
    raster.Clear(viewport, clearColor ? &background : nullptr, &far, &noMask);
  RenderView view = RenderView::OfCamera(camera, viewport);
  DrawSceneRenderers(view, raster);
  for (Canvas* c : canvases) {
    // Render mode and camera come from the root, but the layer from the canvas itself, so a nested
    // world-space canvas can be masked out separately. Camera-space canvases skip the mask test.
    Canvas* root = c->rootCanvas();
    bool mine = CanvasCamera(*root) == &camera;
    bool world = root->renderMode() == RenderMode::WorldSpace &&
                 ui_layers::InMask(camera.cullingMask(), c->gameObject()->layer());
    if (mine || world) DrawCanvas(*c, view, true, raster);
  }
}

// The screen's drawing lists, kept by the world so a steady frame allocates nothing.
class ScreenDrawCache : public WorldSystem {
 public:
  std::vector<Canvas*> canvases;
  std::vector<Camera*> cameras;
};

}  // namespace

void WorldRenderer::RenderScreen(RasterTarget& target, RasterWorkers* workers) {
  TriangleRasterizer raster(target, workers);
  const Color32 black(0, 0, 0, 255);
  const float far = 1.0f;
  const uint8_t noMask = 0;
  World* world = World::CurrentOrNull();
  if (!world) {
    raster.Clear(target.bounds(), &black, &far, &noMask);
    return;
  }
  ScreenDrawCache& cache = world->System<ScreenDrawCache>();
  DisplayedCanvases(cache.canvases);

  CameraRegistry::Current().Enabled(cache.cameras);
  std::erase_if(cache.cameras, [](const Camera* c) { return c->targetTexture() != nullptr; });
  // By depth, in the order enabled among equals (a stable sort would allocate).
  for (size_t i = 1; i < cache.cameras.size(); ++i)
    for (size_t j = i; j > 0 && cache.cameras[j]->depth < cache.cameras[j - 1]->depth; --j)
      std::swap(cache.cameras[j], cache.cameras[j - 1]);
  // A first camera that clears the whole target in colour leaves nothing of the black.
  const Camera* first = cache.cameras.empty() ? nullptr : cache.cameras.front();
  // For example, a first camera covering only the left half, or one clearing only depth, keeps the
  // black clear. Skipping it loses no depth or stencil reset, because DrawCameraView clears both
  // for these two flags.
  const bool covered =
      first &&
      (first->clearFlags == CameraClearFlags::SolidColor ||
       first->clearFlags == CameraClearFlags::Skybox) &&
      ViewportPixels(first->rect.x, first->rect.y, first->rect.width, first->rect.height,
                     target.width(), target.height()) == target.bounds();
  if (!covered) raster.Clear(target.bounds(), &black, &far, &noMask);
  for (Camera* cam : cache.cameras) {
    const Rect& r = cam->rect;
    DrawCameraView(*cam, raster,
                   ViewportPixels(r.x, r.y, r.width, r.height, target.width(), target.height()),
                   cache.canvases);
  }

  // Overlay coordinates stay in screen pixels whatever the target's size: a 1920 wide screen on a
  // 960 wide target is drawn at half scale.
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  RenderView overlay = RenderView::ScreenOverlay(sw, sh, target.bounds());
  for (Canvas* c : cache.canvases)
    if (IsOverlay(*c->rootCanvas())) DrawCanvas(*c, overlay, false, raster);
  if (GuiPass* gui = world->FindSystem<GuiPass>(); gui && !gui->records.empty())
    DrawGuiRecords(gui->records, overlay, sh, raster);
}

void WorldRenderer::RenderCamera(const Camera& camera, RasterTarget& target,
                                 RasterWorkers* workers) {
  World* world = World::CurrentOrNull();
  // Without a world the target is left untouched, whereas RenderScreen blackens it.
  if (!world) return;
  ScreenDrawCache& cache = world->System<ScreenDrawCache>();
  // This refills the list RenderScreen walks, so the two calls must not be nested.
  DisplayedCanvases(cache.canvases);
  TriangleRasterizer raster(target, workers);
  // The camera's own rect is ignored in favour of the whole target.
  DrawCameraView(camera, raster, target.bounds(), cache.canvases);
}

}  // namespace engine
