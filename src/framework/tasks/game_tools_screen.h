#pragma once
#include "engine/math/rect.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class Canvas;
class Texture2D;
}  // namespace engine

namespace framework {

// Screen-space helpers of the toolbox: world points onto a canvas and camera captures.
class GameToolsScreen {
 public:
  // The world point seen by the main camera, at the same screen point in the canvas camera's
  // world (screen pixels for a canvas without one); z is the canvas's anchored z. Zero, with
  // an error, without a canvas or a main camera.
  static engine::Vector3 WorldToUIPoint(const engine::Canvas* canvas, const engine::Vector3& worldPoint);

  // Renders `came` into a temporary target of the size of `r` and reads `r` into a new RGBA
  // texture owned by the world; the camera's and the active target are put back. Null, with an
  // error, without a camera or for an empty rect.
  static engine::Texture2D* CaptureScreen(engine::Camera* came, const engine::Rect& r);
};

}  // namespace framework
