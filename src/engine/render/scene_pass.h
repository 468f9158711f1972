#pragma once

namespace engine {

class TriangleRasterizer;
struct RenderView;

// Draws the world's renderers that `view` sees through its culling mask: mesh and skinned
// mesh renderers (unposed) in their materials' main colour and texture, lit by a fixed
// overhead light over the ambient colour when the mesh has normals, leaving out the faces their
// material culls ("_Cull": 1 front, 2 back); then sprites, lines, trails, particles (quads
// facing the eye in their colour and size of the moment, in their material's texture) and
// materials in the transparent queues, blended back to front (additively where the material
// says so). Every vertex is bent as the scene's curved-world controller bends the world.
void DrawSceneRenderers(const RenderView& view, TriangleRasterizer& raster);

}  // namespace engine
