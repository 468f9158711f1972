#pragma once
#include <string>

namespace engine {

class Camera;
class Texture2D;

// Debug captures, drawn with the software renderer (see WorldRenderer): what the screen or a
// camera shows as of the last canvas update, made opaque. An empty world gives black, a
// camera with nothing in view its background colour.
class ScreenCapture {
 public:
  // Writes a PNG of the screen (times superSize); a relative path is under the persistent
  // data folder. Failures are logged and give false.
  static bool CaptureScreenshot(const std::string& path, int superSize = 1);
  // A new texture owned by the current world.
  static Texture2D* CaptureScreenshotAsTexture(int superSize = 1);
  // A PNG of what `camera` sees, at its pixel size.
  static bool CaptureCamera(const Camera& camera, const std::string& path);
};

}  // namespace engine
