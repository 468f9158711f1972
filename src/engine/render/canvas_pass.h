#pragma once

namespace engine {

class Canvas;
class TriangleRasterizer;
struct RenderView;

// Draws the graphics of a sorting canvas (a root, or a nested canvas that overrides sorting)
// in hierarchy order with the meshes their last rebuild made: vertex colours times the
// renderer colour, alpha times the canvas groups', textures of images and raw images, the
// glyph bitmaps of labels. Left out: inactive objects, the "IgnoreDisplay" layer, switched-off and
// self-sorting nested canvases (drawn in their own turn), graphics at alpha 0, culled or not
// writing colour. Rect masks clip to their rects' pixel bounds; masks clip by the shape of
// their graphic (its pixels that are not fully transparent) through the stencil, nested masks
// to the pixels all of them show.
// `depthTest` is for canvases placed in a camera's world.
void DrawCanvas(Canvas& canvas, const RenderView& view, bool depthTest, TriangleRasterizer& raster);

}  // namespace engine
