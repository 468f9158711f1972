#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/color32.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/triangle_rasterizer.h"

namespace engine {

// E(x, y) = a x + b y + c over snapped coordinates: positive inside a counter-clockwise
// triangle. `bias` is -1 for edges that are not top or left, so their pixels count only when
// strictly inside.
struct RasterEdge {
  int64_t a = 0, b = 0, c = 0, bias = 0;
  int64_t At(int64_t x, int64_t y) const { return a * x + b * y + c + bias; }
};

// A triangle set up for filling: its edges, pixel bounds and plane equations over the
// barycentric weights of vertices 1 and 2: value = base + b1 d1 + b2 d2 for z, 1/w, r, g, b, a,
// u, v.
struct RasterTriangle {
  RasterEdge edges[3];
  int64_t xs = 0, xe = 0, ys = 0, ye = 0;
  double invArea = 0;
  float base[8] = {}, d1[8] = {}, d2[8] = {};
  bool textured = false, perspective = false;
  // One colour over the whole triangle (the common case): taken as it is, not interpolated.
  bool flat = false;
  float color[4] = {};
};

// A clear of part of the target: colour, depth and stencil each when asked for.
struct RasterClear {
  PixelRect area;
  bool color = false, depth = false, stencil = false;
  Color32 colorValue;
  float depthValue = 1.0f;
  uint8_t stencilValue = 0;
};

// Draws held back to be filled band by band on the workers, in the order they were made, so the
// picture is the one drawn at once. Kept by the workers, so its lists keep their room from frame
// to frame.
struct RasterBatch {
  struct Command {
    bool clear = false;
    uint32_t index = 0;  // into triangles or clears
    uint32_t state = 0;  // into states, for triangles
  };
  std::vector<Command> commands;
  std::vector<RasterTriangle> triangles;
  std::vector<RasterClear> clears;
  std::vector<RasterState> states;

  bool empty() const { return commands.empty(); }
  void Reset() {
    commands.clear();
    triangles.clear();
    clears.clear();
    states.clear();
  }
};

}  // namespace engine
