#pragma once

namespace engine {

class Camera;
class RasterTarget;
class RasterWorkers;

// Draws the current world with the software rasterizer. Meshes are those of the last canvas
// update, so call between frames (or after one) to see the frame's UI.
class WorldRenderer {
 public:
  // What the screen shows, at the target's size (screen pixels are scaled to it): black, then
  // every enabled camera without a target texture by depth, each with the camera-space
  // canvases it renders and the world-space canvases on its layers; then the overlay canvases
  // by sorting order, and the debug GUI's controls of the last frame.
  // `workers`, when given, share the large triangles.
  static void RenderScreen(RasterTarget& target, RasterWorkers* workers = nullptr);
  // What `camera` sees over the whole target: its clear, its world and its canvases.
  static void RenderCamera(const Camera& camera, RasterTarget& target,
                           RasterWorkers* workers = nullptr);
};

}  // namespace engine
