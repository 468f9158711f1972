#pragma once
#include <vector>

#include "engine/render/gui.h"

namespace engine {

class TriangleRasterizer;
struct RenderView;

// Draws the debug GUI's records of this frame over the screen: boxes and buttons as tinted
// panels, text in the built-in font at 13 pixels clipped to the control. Record rects are in screen
// pixels from the top left; `screen` maps screen pixels (from the bottom left).
void DrawGuiRecords(const std::vector<GuiRecord>& records, const RenderView& screen,
                    float screenHeight, TriangleRasterizer& raster);

}  // namespace engine
