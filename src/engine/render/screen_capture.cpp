/*
 * Renders the screen or a single camera into an off-screen target and delivers the opaque result
 * as a texture or a PNG file. Both screen captures pass a size check before a target is allocated,
 * then share one render step. The two file captures end in the same write step, which resolves the
 * path, creates the folder and logs failures.
 */
#include "engine/render/screen_capture.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/app/app_state.h"
#include "engine/app/file_io.h"
#include "engine/app/screen.h"
#include "engine/assets/texture2d.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/raster_target.h"
#include "engine/render/render_texture.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
// A super size is refused past this many pixels: it would ask for gigabytes.
constexpr long long kMaxCapturePixels = 1LL << 26;

// The two side checks come first and bound each factor by 2^26, so the full product stays within
// 2^52 and cannot overflow. A 1920 by 1080 screen fits at scale 5 (51.8 million pixels) but not at
// 6 (74.6 million).
bool ScaleFits(int scale) {
  long long w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  long long s = std::max(1, scale);
  return w * s <= kMaxCapturePixels && h * s <= kMaxCapturePixels &&
         w * h * s * s <= kMaxCapturePixels;
}

void RenderScreenInto(Texture2D& image, int scale) {
  RasterTarget target(Screen::width() * scale, Screen::height() * scale);
  WorldRenderer::RenderScreen(target);
  target.CopyOpaqueTo(image);
}

std::string Resolve(const std::string& path) {
  std::filesystem::path p(path);
  // Absolute paths pass unchanged, as do relative ones while no data folder is set.
  if (p.is_relative() && !App().persistentDataPath.empty())
    p = std::filesystem::path(App().persistentDataPath) / p;
  return p.string();
}

bool Write(const std::string& path, const Texture2D& image) {
  std::string full = Resolve(path), error;
  std::filesystem::path parent = std::filesystem::path(full).parent_path();
  // A bare file name has no parent to create. The first failing step stops the chain, so the
  // logged error is its own.
  if ((parent.empty() || EnsureDirectory(parent.string(), &error)) &&
      WritePngFile(full, image, &error))
    return true;
  Log::Error("Screen capture to '" + full + "' failed: " + error);
  return false;
}
}  // namespace

Texture2D* ScreenCapture::CaptureScreenshotAsTexture(int superSize) {
  int scale = std::max(1, superSize);
  if (!ScaleFits(scale)) {
    Log::Error("Screen capture: super size " + std::to_string(superSize) +
               " is too large; capturing at the screen's size");
    // Falls back to a normal capture, where the file version gives up and returns false.
    scale = 1;
  }
  auto* t = World::Current().CreateObject<Texture2D>();
  t->set_name("Screenshot");
  RenderScreenInto(*t, scale);
  return t;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
  int scale = std::max(1, superSize);
  if (!ScaleFits(scale)) {
    Log::Error("Screen capture to '" + path + "' failed: super size " + std::to_string(superSize) +
               " is too large");
    return false;
  }
  Texture2D image;
  RenderScreenInto(image, scale);
  return Write(path, image);
}

bool ScreenCapture::CaptureCamera(const Camera& camera, const std::string& path) {
  // Uses the camera's own pixel size, with no scaling.
  RasterTarget target(camera.pixelWidth(), camera.pixelHeight());
  WorldRenderer::RenderCamera(camera, target);
  Texture2D image;
  target.CopyOpaqueTo(image);
  return Write(path, image);
}

}  // namespace engine
