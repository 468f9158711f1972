#pragma once

namespace engine {

class TriangleRasterizer;
struct RenderView;

// Draws the world's renderers that `view` sees through its culling mask: mesh and skinned
// mesh renderers (unposed) in their materials' main colour and texture, lit by a fixed
// overhead light over the ambient colour when the mesh has normals; then sprites, lines,
// trails and materials in the transparent queues, blended back to front. Every vertex is bent
// as the scene's curved-world controller bends the world.
void DrawSceneRenderers(const RenderView& view, TriangleRasterizer& raster);

}  // namespace engine
