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

bool IsOverlay(const Canvas& root) {
  return root.renderMode() == RenderMode::ScreenSpaceOverlay ||
         (root.renderMode() == RenderMode::ScreenSpaceCamera && !CanvasCamera(root));
}

std::vector<Canvas*> DisplayedCanvases() {
  std::vector<Canvas*> out;
  World* w = World::CurrentOrNull();
  if (!w || !w->FindSystem<UIRegistry>()) return out;
  for (Canvas* c : UIRegistry::Get().SortedCanvases())
    if (c->IsDisplayed()) out.push_back(c);
  return out;
}

void DrawCameraView(const Camera& camera, RasterTarget& target, const PixelRect& viewport,
                    const std::vector<Canvas*>& canvases, RasterWorkers* workers) {
  if (viewport.empty()) return;
  if (camera.clearFlags == CameraClearFlags::SolidColor ||
      camera.clearFlags == CameraClearFlags::Skybox)
    target.ClearColor(Color32(camera.backgroundColor), viewport);
  if (camera.clearFlags != CameraClearFlags::Nothing) {
    target.ClearDepth(1.0f, viewport);
    target.ClearStencil(0, viewport);
  }
  RenderView view = RenderView::OfCamera(camera, viewport);
  TriangleRasterizer raster(target, workers);
  DrawSceneRenderers(view, raster);
  for (Canvas* c : canvases) {
    Canvas* root = c->rootCanvas();
    bool mine = CanvasCamera(*root) == &camera;
    bool world = root->renderMode() == RenderMode::WorldSpace &&
                 ui_layers::InMask(camera.cullingMask(), c->gameObject()->layer());
    if (mine || world) DrawCanvas(*c, view, true, raster);
  }
}

}  // namespace

void WorldRenderer::RenderScreen(RasterTarget& target, RasterWorkers* workers) {
  target.ClearColor(Color32(0, 0, 0, 255), target.bounds());
  target.ClearDepth(1.0f, target.bounds());
  target.ClearStencil(0, target.bounds());
  if (!World::CurrentOrNull()) return;
  std::vector<Canvas*> canvases = DisplayedCanvases();

  std::vector<Camera*> cameras;
  for (Camera* c : CameraRegistry::Current().Enabled())
    if (!c->targetTexture()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* cam : cameras) {
    const Rect& r = cam->rect;
    DrawCameraView(*cam, target,
                   ViewportPixels(r.x, r.y, r.width, r.height, target.width(), target.height()),
                   canvases, workers);
  }

  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  RenderView overlay = RenderView::ScreenOverlay(sw, sh, target.bounds());
  TriangleRasterizer raster(target, workers);
  for (Canvas* c : canvases)
    if (IsOverlay(*c->rootCanvas())) DrawCanvas(*c, overlay, false, raster);
  if (GuiPass* gui = World::Current().FindSystem<GuiPass>(); gui && !gui->records.empty())
    DrawGuiRecords(gui->records, overlay, sh, raster);
}

void WorldRenderer::RenderCamera(const Camera& camera, RasterTarget& target,
                                 RasterWorkers* workers) {
  if (!World::CurrentOrNull()) return;
  DrawCameraView(camera, target, target.bounds(), DisplayedCanvases(), workers);
}

}  // namespace engine
