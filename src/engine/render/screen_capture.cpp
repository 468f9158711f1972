#include "engine/render/screen_capture.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/app_state.h"
#include "engine/app/file_io.h"
#include "engine/app/screen.h"
#include "engine/assets/texture2d.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_texture.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
Color ScreenColor() {
  Camera* cam = Camera::main();
  return cam ? cam->backgroundColor : Color::black();
}

void Fill(Texture2D& t, Color c) {
  c.a = 1.0f;  // a capture is opaque
  if (t.width() == 0 || t.height() == 0) return;
  t.SetPixel(0, 0, c);
  auto& px = t.pixels();
  for (size_t i = 4; i < px.size(); i += 4) std::copy(px.begin(), px.begin() + 4, px.begin() + static_cast<std::ptrdiff_t>(i));
}

std::string Resolve(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_relative() && !App().persistentDataPath.empty())
    p = std::filesystem::path(App().persistentDataPath) / p;
  return p.string();
}

bool Write(const std::string& path, const Texture2D& image) {
  std::string full = Resolve(path), error;
  std::filesystem::path parent = std::filesystem::path(full).parent_path();
  if (!parent.empty()) EnsureDirectory(parent.string());
  if (WritePngFile(full, image, &error)) return true;
  Log::Error("Screen capture to '" + full + "' failed: " + error);
  return false;
}
}  // namespace

Texture2D* ScreenCapture::CaptureScreenshotAsTexture(int superSize) {
  int scale = std::max(1, superSize);
  auto* t = World::Current().CreateObject<Texture2D>(Screen::width() * scale, Screen::height() * scale);
  t->set_name("Screenshot");
  Fill(*t, ScreenColor());
  return t;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
  int scale = std::max(1, superSize);
  Texture2D image(Screen::width() * scale, Screen::height() * scale);
  Fill(image, ScreenColor());
  return Write(path, image);
}

bool ScreenCapture::CaptureCamera(const Camera& camera, const std::string& path) {
  Texture2D image(camera.pixelWidth(), camera.pixelHeight());
  Fill(image, camera.backgroundColor);
  return Write(path, image);
}

}  // namespace engine
