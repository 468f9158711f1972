/*
 * Maps world points onto a canvas and captures a camera's view as a texture. WorldToUIPoint goes
 * from world to screen through the main camera, then into the canvas camera's world if there is
 * one. CaptureScreen borrows the camera's target and the global active target for one render, and
 * must restore both before it returns.
 */
#include "framework/tasks/game_tools_screen.h"

#include <cmath>

#include "engine/assets/texture2d.h"
#include "engine/render/camera.h"
#include "engine/render/read_pixels.h"
#include "engine/render/render_texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/dbg_manager.h"

namespace framework {

engine::Vector3 GameToolsScreen::WorldToUIPoint(const engine::Canvas* canvas, const engine::Vector3& worldPoint) {
  if (!engine::IsAlive(canvas)) {
    DbgManager::LogError("GameTools.WorldToUIPoint: the canvas is null");
    return engine::Vector3::zero();
  }
  engine::Camera* main = engine::Camera::main();
  if (!main) {
    DbgManager::LogError("GameTools.WorldToUIPoint: there is no main camera", canvas);
    return engine::Vector3::zero();
  }
  engine::Vector3 screen = main->WorldToScreenPoint(worldPoint);
  const engine::ICanvasCamera* uiCamera = canvas->worldCamera();
  engine::Vector3 ui = uiCamera ? uiCamera->ScreenToWorldPoint(screen) : screen;
  const auto* rect = dynamic_cast<const engine::RectTransform*>(canvas->transform());
  // The depth comes from the canvas rather than the projected point, and is 0 when its transform
  // is not a RectTransform.
  float z = rect ? rect->anchoredPosition3D().z : 0.0f;
  return engine::Vector3(ui.x, ui.y, z);
}

engine::Texture2D* GameToolsScreen::CaptureScreen(engine::Camera* came, const engine::Rect& r) {
  int width = static_cast<int>(std::lround(r.width));
  int height = static_cast<int>(std::lround(r.height));
  // The size is checked after rounding, so a width of 0.4 becomes 0 and is rejected.
  if (!engine::IsAlive(came) || width <= 0 || height <= 0) {
    DbgManager::LogError("GameTools.CaptureScreen: needs a camera and a rect with a size");
    return nullptr;
  }
  // Both targets are saved before anything is changed, so they can be put back afterwards.
  engine::RenderTexture* previousTarget = came->targetTexture();
  engine::RenderTexture* previousActive = engine::RenderTexture::active();
  engine::RenderTexture* target = engine::RenderTexture::GetTemporary(width, height, 0);
  came->set_targetTexture(target);
  came->Render();
  // ReadPixels is given no source, so the rendered target has to be the active one before the
  // read.
  engine::RenderTexture::set_active(target);
  auto* shot = engine::World::Current().CreateObject<engine::Texture2D>(width, height);
  shot->set_name("CaptureScreen");
  engine::ReadPixels(*shot, r, 0, 0);
  // Both references to the temporary target are replaced before it is released, so neither the
  // camera nor the active slot is left pointing at it.
  came->set_targetTexture(previousTarget);
  engine::RenderTexture::set_active(previousActive);
  engine::RenderTexture::ReleaseTemporary(target);
  return shot;
}

}  // namespace framework
