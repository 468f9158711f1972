#pragma once
#include <cstdint>
#include <span>

#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/texture_sampler.h"

namespace engine {

class RasterTarget;
class RasterWorkers;

// A vertex in clip space (GL convention: visible where -w <= x, y, z <= w) with what is
// interpolated across the triangle.
struct RasterVertex {
  Vector4 position;
  Color color = Color::white();
  Vector2 uv;
};

// Alpha: source over by its alpha. Additive: the source times its alpha added (glows,
// sparks); the destination alpha stays.
enum class BlendMode { Opaque, Alpha, Additive };

// Which windings are left out. Front faces run clockwise on the target as seen (rows bottom to
// top), as meshes are authored.
enum class CullMode { Off, Front, Back };

// Per-pixel stencil (the target's stencil buffer): with `test`, only pixels whose stencil equals
// `ref` are drawn; with `write`, drawn pixels whose alpha is not zero get `writeValue`, so a
// shape marks its visible pixels, not its triangles' whole area.
struct StencilState {
  bool test = false;
  uint8_t ref = 0;
  bool write = false;
  uint8_t writeValue = 0;
};

// How triangles land on the target. NDC -1..1 maps onto the viewport; only pixels inside
// both the viewport and the scissor are touched.
struct RasterState {
  PixelRect viewport;
  PixelRect scissor{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  TextureView texture;  // empty: untextured
  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  BlendMode blend = BlendMode::Alpha;
  bool depthTest = false;  // passes when nearer than or as near as the stored depth
  bool depthWrite = false;
  bool colorWrite = true;
  CullMode cull = CullMode::Off;
  StencilState stencil;
};

// Fills triangles: clipped to the view volume, pixel centres sampled, shared edges owned by
// one triangle only (top-left rule, so a seam is neither doubled nor left open), colours and
// UVs interpolated perspective-correctly, either winding drawn unless the state culls one.
// Alone it draws at once. With workers, draws (and clears) are set up at once and held until
// Flush (or the rasterizer's end), then filled band by band on the workers' threads, in order:
// the same picture. Until then the target must not be read or written otherwise, and the
// textures drawn must stay where they are.
class TriangleRasterizer {
 public:
  explicit TriangleRasterizer(RasterTarget& target, RasterWorkers* workers = nullptr);
  ~TriangleRasterizer();
  TriangleRasterizer(const TriangleRasterizer&) = delete;
  TriangleRasterizer& operator=(const TriangleRasterizer&) = delete;

  // Clears what is given of `area` (colour, depth, stencil) in draw order.
  void Clear(const PixelRect& area, const Color32* color, const float* depth,
             const uint8_t* stencil);
  // Fills what is held back.
  void Flush();

  void DrawTriangle(const RasterState& state, const RasterVertex& a, const RasterVertex& b,
                    const RasterVertex& c);
  // Triangles by index triples; out-of-range indices are skipped.
  void DrawIndexed(const RasterState& state, std::span<const RasterVertex> vertices,
                   std::span<const int> indices);

  // Pixels written since construction, as of the last flush (for benchmarks and tests).
  long long pixelsWritten() const { return pixelsWritten_; }

 private:
  void FillClipped(const RasterState& state, const RasterVertex& a, const RasterVertex& b,
                   const RasterVertex& c, const PixelRect& area);

  RasterTarget& target_;
  RasterWorkers* workers_;
  long long pixelsWritten_ = 0;
};

}  // namespace engine
