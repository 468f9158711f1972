/*
 * Draws clip-space triangles into a colour, depth and stencil target on the CPU. DrawTriangle
 * rejects or clips, FillClipped turns the result into fixed-point edges and attribute slopes, and
 * Fill picks the FillSpans variant that writes pixels. Without workers this happens at once; with
 * them, clears and triangles are queued in the workers' batch and Flush replays them over
 * horizontal bands. Until that Flush the target and the pixel count lag behind, and queued
 * textures must stay alive.
 */
#include "engine/render/triangle_rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/render/raster_target.h"
#include "engine/render/raster_workers.h"

namespace engine {
namespace {

// Vertices snap to 1/256 pixel; edge tests are then exact integers, which is what makes the
// fill rule hold on shared edges.
constexpr int kSubpixelBits = 8;
constexpr int64_t kSubpixel = int64_t{1} << kSubpixelBits;
// Triangles are clipped in x and y only well outside the view, so small ones never are; the
// band keeps snapped coordinates far inside 64-bit edge arithmetic.
constexpr float kGuardBand = 4.0f;
// Keeps w positive after clipping, so the divide by w in FillClipped stays finite.
constexpr float kMinW = 1e-6f;
// Must match the planes in PlaneDistance: 0 to 5 are its cases and 6 its default.
constexpr int kPlaneCount = 7;
// Bands per worker: a few, so a band heavy with overdraw does not hold the others up.
constexpr int kBandsPerWorker = 3;
// Also the size of the per-band counter array in Flush.
constexpr int kMaxBands = 64;
// Clipping a convex polygon by one plane adds at most one vertex, so a triangle ends with at most
// 3 + 7 = 10.
constexpr size_t kMaxPolygon = 3 + kPlaneCount;

// Zero or more means inside. Each distance is linear in p, which is what lets the clipper find a
// crossing from the distances at the two ends.
float PlaneDistance(const Vector4& p, int plane) {
  switch (plane) {
    case 0:
      return p.w + p.z;  // near
    case 1:
      return p.w - p.z;  // far
    case 2:
      return kGuardBand * p.w + p.x;
    case 3:
      return kGuardBand * p.w - p.x;
    case 4:
      return kGuardBand * p.w + p.y;
    case 5:
      return kGuardBand * p.w - p.y;
    default:
      return p.w - kMinW;
  }
}

// Blends in clip space, before the divide by w, where colour and texture coordinates vary linearly
// along an edge.
RasterVertex Mix(const RasterVertex& a, const RasterVertex& b, float t) {
  RasterVertex v;
  v.position = a.position + (b.position - a.position) * t;
  v.color = a.color + (b.color - a.color) * t;
  v.uv = a.uv + (b.uv - a.uv) * t;
  return v;
}

bool Finite(const Vector4& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.w);
}

// C++ division rounds toward zero; this rounds down. For -7 / 2 the quotient is -3 with a
// remainder, and the signs differ, so the result is -4.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

uint8_t ToByte(float c) {
  c = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
  return static_cast<uint8_t>(c * 255.0f + 0.5f);
}

// x / 255 rounded, for x in 0 .. 255 * 255.
uint8_t Div255(int x) {
  // Avoids a division: 127 becomes 255 and shifts down to 0, while 128 becomes 256, then 257, and
  // gives 1.
  x += 128;
  return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}

// A vertex in window space with its attributes, divided by w when interpolated in perspective.
struct WindowVertex {
  // In units of 1/256 pixel.
  int64_t x = 0, y = 0;
  float z = 0, invW = 1;
  float attr[6] = {};  // r, g, b, a, u, v
};

// a * x + b * y + c is the cross product of the edge with the point, positive to the left of p to
// q. Triangles arrive here counter-clockwise with y up, so left edges run downward and top edges
// run right to left. Those get bias 0 and the others -1, which gives a pixel centre lying exactly
// on a shared edge to one triangle only, since its neighbour runs the edge the other way.
RasterEdge MakeEdge(const WindowVertex& p, const WindowVertex& q) {
  RasterEdge e;
  int64_t dx = q.x - p.x, dy = q.y - p.y;
  e.a = -dy;
  e.b = dx;
  e.c = dy * p.x - dx * p.y;
  bool topLeft = (dy == 0 && dx < 0) || dy < 0;
  e.bias = topLeft ? 0 : -1;
  return e;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Fills the triangle row by row: each row's span is solved from the edge equations, so only
// covered pixels are visited.
template <bool kTextured, bool kPerspective, bool kFlat>
long long FillSpans(RasterTarget& target, const RasterState& state, const RasterTriangle& tri,
                    int64_t rowFirst, int64_t rowLast) {
  const int64_t half = kSubpixel / 2;
  const BlendMode blend = state.blend;
  const bool touchDepth = state.depthTest || state.depthWrite;
  const StencilState& stencil = state.stencil;
  const bool touchStencil = stencil.test || stencil.write;
  // A pixel is shaded when its colour is written or its alpha decides the stencil.
  const bool shade = state.colorWrite || stencil.write;
  int64_t steps[3];
  // How much each edge value changes for one pixel to the right.
  for (int i = 0; i < 3; ++i) steps[i] = tri.edges[i].a * kSubpixel;
  // An edge value over the doubled area is the weight of the opposite vertex. Only the weights of
  // vertices 1 and 2 are tracked, because attributes are stored as vertex 0's value plus
  // differences.
  const float db1 = static_cast<float>(static_cast<double>(steps[1]) * tri.invArea);
  const float db2 = static_cast<float>(static_cast<double>(steps[2]) * tri.invArea);
  long long written = 0;
  for (int64_t y = rowFirst; y <= rowLast; ++y) {
    // Coverage is tested at pixel centres, hence the half pixel.
    const int64_t cx = tri.xs * kSubpixel + half, cy = y * kSubpixel + half;
    int64_t r[3];
    int64_t kMin = 0, kMax = tri.xe - tri.xs;
    for (int i = 0; i < 3 && kMin <= kMax; ++i) {
      r[i] = tri.edges[i].At(cx, cy);
      // An edge with no change along x accepts or rejects the row as a whole. Otherwise solve r +
      // k * step >= 0 for k: r = -600 with step 256 needs k >= 3, and r = 600 with step -256 needs
      // k <= 2.
      if (steps[i] == 0) {
        if (r[i] < 0) kMax = -1;
      } else if (steps[i] > 0) {
        kMin = std::max(kMin, CeilDiv(-r[i], steps[i]));
      } else {
        kMax = std::min(kMax, FloorDiv(r[i], -steps[i]));
      }
    }
    // Must come before r is used below: the loop stops early on an empty span and can leave later
    // entries unset.
    if (kMin > kMax) continue;
    // Weights at the span's first pixel, exact; then stepped across the row.
    float b1 = static_cast<float>(static_cast<double>(r[1] + kMin * steps[1]) * tri.invArea);
    float b2 = static_cast<float>(static_cast<double>(r[2] + kMin * steps[2]) * tri.invArea);
    const int py = static_cast<int>(y);
    const int x0 = static_cast<int>(tri.xs + kMin), x1 = static_cast<int>(tri.xs + kMax);
    uint8_t* dst = target.colorAt(x0, py);
    float* depth = touchDepth ? &target.depthAt(x0, py) : nullptr;
    uint8_t* sten = touchStencil ? &target.stencilAt(x0, py) : nullptr;
    for (int x = x0; x <= x1; ++x, b1 += db1, b2 += db2, dst += 4) {
      const int i = x - x0;
      // Tested before depth, so a pixel masked out here leaves the depth buffer untouched.
      if (stencil.test && sten[i] != stencil.ref) continue;
      if (touchDepth) {
        // Depth was already divided by w and is linear on screen, so it needs no perspective
        // correction.
        float z = tri.base[0] + b1 * tri.d1[0] + b2 * tri.d2[0];
        z = z < 0.0f ? 0.0f : (z > 1.0f ? 1.0f : z);
        float& stored = depth[i];
        // Equal depth passes, so a later draw at the same depth covers an earlier one.
        if (state.depthTest && z > stored) continue;
        // Stored before alpha is known, so fully transparent pixels write depth too.
        if (state.depthWrite) stored = z;
      }
      if (!shade) continue;
      float at[6];
      float scale = 1.0f;
      // A flat untextured triangle interpolates nothing but depth.
      if constexpr (kPerspective && (kTextured || !kFlat))
        scale = 1.0f / (tri.base[1] + b1 * tri.d1[1] + b2 * tri.d2[1]);
      // Entries 0 to 3 are colour, 4 and 5 texture coordinates. Flat triangles skip the first
      // group and untextured ones the second; the + 2 below steps over depth and 1/w.
      constexpr int kFirst = kFlat ? 4 : 0;
      constexpr int kCount = kTextured ? 6 : 4;
      for (int k = kFirst; k < kCount; ++k)
        at[k] = (tri.base[k + 2] + b1 * tri.d1[k + 2] + b2 * tri.d2[k + 2]) * scale;
      float sr, sg, sb, sa;
      if constexpr (kFlat) {
        sr = tri.color[0];
        sg = tri.color[1];
        sb = tri.color[2];
        sa = tri.color[3];
      } else {
        sr = at[0];
        sg = at[1];
        sb = at[2];
        sa = at[3];
      }
      if constexpr (kTextured) {
        Color tex = SampleTexture(state.texture, at[4], at[5], state.filter, state.wrap);
        sr *= tex.r;
        sg *= tex.g;
        sb *= tex.b;
        sa *= tex.a;
      }
      const int a = ToByte(sa);
      // Only pixels whose alpha rounds above 0 mark the stencil. It precedes the colorWrite check
      // so a draw can write a mask without showing.
      if (stencil.write && a > 0) sten[i] = stencil.writeValue;
      if (!state.colorWrite) continue;
      if (blend == BlendMode::Alpha) {
        if (a == 0) continue;
        // a and inv add up to 255, so each sum stays within Div255's range. In the alpha channel,
        // 128 over 128 gives (128 * 255 + 128 * 127) / 255, rounded to 192.
        const int inv = 255 - a;
        dst[0] = Div255(ToByte(sr) * a + dst[0] * inv);
        dst[1] = Div255(ToByte(sg) * a + dst[1] * inv);
        dst[2] = Div255(ToByte(sb) * a + dst[2] * inv);
        dst[3] = Div255(a * 255 + dst[3] * inv);
      } else if (blend == BlendMode::Additive) {
        if (a == 0) continue;
        // Sums stop at 255 instead of wrapping round, and the target's alpha is left as it was.
        dst[0] = static_cast<uint8_t>(std::min(255, dst[0] + Div255(ToByte(sr) * a)));
        dst[1] = static_cast<uint8_t>(std::min(255, dst[1] + Div255(ToByte(sg) * a)));
        dst[2] = static_cast<uint8_t>(std::min(255, dst[2] + Div255(ToByte(sb) * a)));
      } else {
        dst[0] = ToByte(sr);
        dst[1] = ToByte(sg);
        dst[2] = ToByte(sb);
        dst[3] = static_cast<uint8_t>(a);
      }
      // Counts colour writes only: pixels rejected by a test, skipped for zero alpha or drawn
      // without colorWrite do not reach this line.
      ++written;
    }
  }
  return written;
}

// Fill and FillAs turn the three per-triangle flags into template arguments, so the pixel loop
// does not test them again for every pixel.
template <bool kTextured, bool kPerspective>
long long FillAs(RasterTarget& target, const RasterState& state, const RasterTriangle& tri,
                 int64_t first, int64_t last) {
  return tri.flat ? FillSpans<kTextured, kPerspective, true>(target, state, tri, first, last)
                  : FillSpans<kTextured, kPerspective, false>(target, state, tri, first, last);
}

long long Fill(RasterTarget& target, const RasterState& state, const RasterTriangle& tri,
               int64_t first, int64_t last) {
  if (tri.perspective)
    return tri.textured ? FillAs<true, true>(target, state, tri, first, last)
                        : FillAs<false, true>(target, state, tri, first, last);
  return tri.textured ? FillAs<true, false>(target, state, tri, first, last)
                      : FillAs<false, false>(target, state, tri, first, last);
}

void ApplyClear(RasterTarget& target, const RasterClear& c, const PixelRect& rows) {
  // Limited to the given rows, so a band clears nothing that belongs to another.
  const PixelRect r = c.area.Intersect(rows);
  if (r.empty()) return;
  if (c.color) target.ClearColor(c.colorValue, r);
  if (c.depth) target.ClearDepth(c.depthValue, r);
  if (c.stencil) target.ClearStencil(c.stencilValue, r);
}

// Decides whether a queued triangle may reuse the previous state. A field added to RasterState
// must be compared here too, or a draw that differs only in that field would run with the earlier
// state. Textures are compared by address and size, not content.
bool SameState(const RasterState& a, const RasterState& b) {
  return a.viewport == b.viewport && a.scissor == b.scissor &&
         a.texture.pixels == b.texture.pixels && a.texture.width == b.texture.width &&
         a.texture.height == b.texture.height && a.filter == b.filter && a.wrap == b.wrap &&
         a.blend == b.blend && a.depthTest == b.depthTest && a.depthWrite == b.depthWrite &&
         a.colorWrite == b.colorWrite && a.cull == b.cull && a.stencil.test == b.stencil.test &&
         a.stencil.ref == b.stencil.ref && a.stencil.write == b.stencil.write &&
         a.stencil.writeValue == b.stencil.writeValue;
}

}  // namespace

TriangleRasterizer::TriangleRasterizer(RasterTarget& target, RasterWorkers* workers)
    : target_(target), workers_(workers && workers->parallelism() > 1 ? workers : nullptr) {
  // The batch belongs to the workers and is emptied here, so two rasterizers must not queue on the
  // same workers at the same time.
  if (workers_) workers_->batch.Reset();
}

// Queued work is drawn here at the latest, so the target and the workers must outlive the
// rasterizer.
TriangleRasterizer::~TriangleRasterizer() { Flush(); }

void TriangleRasterizer::Clear(const PixelRect& area, const Color32* color, const float* depth,
                               const uint8_t* stencil) {
  RasterClear c;
  c.area = area.Intersect(target_.bounds());
  if (c.area.empty()) return;
  // A null pointer leaves that buffer as it is.
  if (color) c.color = true, c.colorValue = *color;
  if (depth) c.depth = true, c.depthValue = *depth;
  if (stencil) c.stencil = true, c.stencilValue = *stencil;
  if (!workers_) {
    ApplyClear(target_, c, target_.bounds());
    return;
  }
  RasterBatch& batch = workers_->batch;
  // Takes the size before the push below, which is the index the clear is about to get. The state
  // index is not read for clears.
  batch.commands.push_back({true, static_cast<uint32_t>(batch.clears.size()), 0});
  batch.clears.push_back(c);
}

void TriangleRasterizer::Flush() {
  if (!workers_ || workers_->batch.empty()) return;
  RasterBatch& batch = workers_->batch;
  const int height = target_.height();
  // No more bands than rows, so none is empty. Parallelism 4 on 1080 rows gives 12 bands of 90
  // rows.
  const int bands = std::clamp(workers_->parallelism() * kBandsPerWorker, 1,
                               std::min(kMaxBands, std::max(1, height)));
  long long written[kMaxBands] = {};
  workers_->Run(bands, [&](int band) {
    // Each band ends one row before the next begins, so they cover the target without overlap: 10
    // rows in 3 bands give 0..2, 3..5 and 6..9.
    const int64_t y0 = static_cast<int64_t>(height) * band / bands;
    const int64_t y1 = static_cast<int64_t>(height) * (band + 1) / bands - 1;
    const PixelRect rows{0, static_cast<int>(y0), target_.width(), static_cast<int>(y1) + 1};
    long long n = 0;
    // Every band goes through all commands in the order they were queued, so each pixel sees
    // clears and blends as in immediate drawing. Bands write separate rows and separate counters,
    // which is why there is no lock.
    for (const RasterBatch::Command& cmd : batch.commands) {
      if (cmd.clear) {
        ApplyClear(target_, batch.clears[cmd.index], rows);
        continue;
      }
      const RasterTriangle& tri = batch.triangles[cmd.index];
      const int64_t first = std::max(tri.ys, y0), last = std::min(tri.ye, y1);
      if (first <= last) n += Fill(target_, batch.states[cmd.state], tri, first, last);
    }
    written[band] = n;
  });
  // Relies on Run having finished all bands, as both the counters and the batch are used up here.
  for (int b = 0; b < bands; ++b) pixelsWritten_ += written[b];
  batch.Reset();
}

void TriangleRasterizer::DrawIndexed(const RasterState& state, std::span<const RasterVertex> v,
                                     std::span<const int> indices) {
  const int n = static_cast<int>(v.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    int i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
    // A triangle with an index out of range is skipped alone; one or two leftover indices at the
    // end are ignored.
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
    DrawTriangle(state, v[static_cast<size_t>(i0)], v[static_cast<size_t>(i1)],
                 v[static_cast<size_t>(i2)]);
  }
}

void TriangleRasterizer::DrawTriangle(const RasterState& state, const RasterVertex& a,
                                      const RasterVertex& b, const RasterVertex& c) {
  if (!state.colorWrite && !state.depthWrite && !state.stencil.write) return;
  if (!Finite(a.position) || !Finite(b.position) || !Finite(c.position)) return;
  PixelRect area = state.viewport.Intersect(state.scissor).Intersect(target_.bounds());
  if (area.empty() || state.viewport.empty()) return;

  // Trivial accept and reject before the general clipper.
  bool inside = true;
  for (int p = 0; p < kPlaneCount; ++p) {
    float da = PlaneDistance(a.position, p), db = PlaneDistance(b.position, p),
          dc = PlaneDistance(c.position, p);
    // All three corners beyond the same plane means nothing can be visible. Corners outside
    // different planes may still span the view, so those go on to the clipper.
    if (da < 0 && db < 0 && dc < 0) return;
    if (da < 0 || db < 0 || dc < 0) inside = false;
  }
  if (inside) {
    FillClipped(state, a, b, c, area);
    return;
  }

  std::array<RasterVertex, kMaxPolygon> bufA, bufB;
  size_t count = 3;
  bufA[0] = a;
  bufA[1] = b;
  bufA[2] = c;
  auto* in = &bufA;
  auto* out = &bufB;
  // Clips against one plane at a time, reading one buffer and writing the other. The swap at the
  // end leaves the latest polygon in `in`, and fewer than three vertices ends the work.
  for (int p = 0; p < kPlaneCount && count >= 3; ++p) {
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
      const RasterVertex& cur = (*in)[i];
      const RasterVertex& next = (*in)[(i + 1) % count];
      float dc = PlaneDistance(cur.position, p), dn = PlaneDistance(next.position, p);
      if (dc >= 0 && kept < kMaxPolygon) (*out)[kept++] = cur;
      // Adds the crossing point when the edge changes sides. Distances 3 and -1 give t = 3 / 4;
      // the differing sides keep the divisor from being zero.
      if ((dc >= 0) != (dn >= 0) && kept < kMaxPolygon)
        (*out)[kept++] = Mix(cur, next, dc / (dc - dn));
    }
    count = kept;
    std::swap(in, out);
  }
  // Splits the convex polygon into a fan around its first vertex: five vertices make three
  // triangles, fewer than three make none.
  for (size_t i = 1; i + 1 < count; ++i) FillClipped(state, (*in)[0], (*in)[i], (*in)[i + 1], area);
}

void TriangleRasterizer::FillClipped(const RasterState& state, const RasterVertex& a,
                                     const RasterVertex& b, const RasterVertex& c,
                                     const PixelRect& area) {
  const PixelRect& vp = state.viewport;
  const RasterVertex* src[3] = {&a, &b, &c};
  WindowVertex w[3];
  for (int i = 0; i < 3; ++i) {
    const RasterVertex& s = *src[i];
    float invW = 1.0f / s.position.w;
    // Maps -1..1 to the viewport, then rounds to 1/256 pixel: with x0 = 0 and a width of 800, 0.5
    // gives pixel 600, stored as 153600.
    double sx = vp.x0 + (static_cast<double>(s.position.x) * invW + 1.0) * 0.5 * vp.width();
    double sy = vp.y0 + (static_cast<double>(s.position.y) * invW + 1.0) * 0.5 * vp.height();
    w[i].x = std::llround(sx * static_cast<double>(kSubpixel));
    w[i].y = std::llround(sy * static_cast<double>(kSubpixel));
    w[i].z = s.position.z * invW * 0.5f + 0.5f;
    w[i].invW = invW;
    float attr[6] = {s.color.r, s.color.g, s.color.b, s.color.a, s.uv.x, s.uv.y};
    for (int k = 0; k < 6; ++k) w[i].attr[k] = attr[k];
  }
  // Twice the signed area, in exact integers. Zero is dropped because the weights divide by it.
  int64_t area2 = (w[1].x - w[0].x) * (w[2].y - w[0].y) - (w[1].y - w[0].y) * (w[2].x - w[0].x);
  if (area2 == 0) return;
  // Positive area runs counter-clockwise: a back face.
  if ((state.cull == CullMode::Back && area2 > 0) || (state.cull == CullMode::Front && area2 < 0))
    return;
  // Only after culling, which needs the original sign, is the winding made counter-clockwise;
  // FillSpans takes edge values of zero or more as inside.
  if (area2 < 0) {
    std::swap(w[1], w[2]);
    area2 = -area2;
  }

  // One colour at every corner is taken as it is.
  bool flat = true;
  for (int k = 0; k < 4; ++k)
    flat = flat && w[0].attr[k] == w[1].attr[k] && w[0].attr[k] == w[2].attr[k];
  // Copied before the step below multiplies the attributes by 1/w.
  const float flatColor[4] = {w[0].attr[0], w[0].attr[1], w[0].attr[2], w[0].attr[3]};

  // Attributes are interpolated over w only when w differs (perspective); flat 2D draws skip
  // the per-pixel divide.
  bool perspective = std::fabs(w[0].invW - w[1].invW) > 1e-6f * std::fabs(w[0].invW) ||
                     std::fabs(w[0].invW - w[2].invW) > 1e-6f * std::fabs(w[0].invW);
  if (perspective)
    for (auto& v : w)
      for (float& x : v.attr) x *= v.invW;

  int64_t minX = std::min({w[0].x, w[1].x, w[2].x}), maxX = std::max({w[0].x, w[1].x, w[2].x});
  int64_t minY = std::min({w[0].y, w[1].y, w[2].y}), maxY = std::max({w[0].y, w[1].y, w[2].y});
  // The box is cut to the drawable area, whose x1 and y1 are exclusive, hence the - 1. FloorDiv
  // keeps coordinates left of or below zero in the right pixel.
  int64_t xs = std::max<int64_t>(area.x0, FloorDiv(minX, kSubpixel));
  int64_t xe = std::min<int64_t>(area.x1 - 1, FloorDiv(maxX, kSubpixel));
  int64_t ys = std::max<int64_t>(area.y0, FloorDiv(minY, kSubpixel));
  int64_t ye = std::min<int64_t>(area.y1 - 1, FloorDiv(maxY, kSubpixel));
  if (xs > xe || ys > ye) return;

  RasterTriangle held;
  // The batch slot is taken only after the last early return, so every queued triangle gets a
  // command.
  RasterTriangle& tri = workers_ ? workers_->batch.triangles.emplace_back() : held;
  tri.invArea = 1.0 / static_cast<double>(area2);
  // Depth, 1/w, then the six attributes; FillSpans reads base, d1 and d2 by these positions.
  const float base[8] = {w[0].z,       w[0].invW,    w[0].attr[0], w[0].attr[1],
                         w[0].attr[2], w[0].attr[3], w[0].attr[4], w[0].attr[5]};
  for (int k = 0; k < 8; ++k) tri.base[k] = base[k];
  for (int v = 1; v <= 2; ++v) {
    const float at[8] = {w[v].z,       w[v].invW,    w[v].attr[0], w[v].attr[1],
                         w[v].attr[2], w[v].attr[3], w[v].attr[4], w[v].attr[5]};
    for (int k = 0; k < 8; ++k) (v == 1 ? tri.d1 : tri.d2)[k] = at[k] - base[k];
  }
  // Edge i lies opposite vertex i, so its value grows toward that vertex and serves as its weight.
  tri.edges[0] = MakeEdge(w[1], w[2]);
  tri.edges[1] = MakeEdge(w[2], w[0]);
  tri.edges[2] = MakeEdge(w[0], w[1]);
  tri.xs = xs;
  tri.xe = xe;
  tri.ys = ys;
  tri.ye = ye;
  tri.textured = !state.texture.empty();
  tri.perspective = perspective;
  tri.flat = flat;
  for (int k = 0; k < 4; ++k) tri.color[k] = flatColor[k];
  if (!workers_) {
    pixelsWritten_ += Fill(target_, state, tri, ys, ye);
    return;
  }
  // Held back for the bands; consecutive draws in the same state share one copy of it.
  RasterBatch& batch = workers_->batch;
  // Compares with the last state only, and pushes before the command is built, because the command
  // refers to the state at the back.
  if (batch.states.empty() || !SameState(batch.states.back(), state)) batch.states.push_back(state);
  batch.commands.push_back({false, static_cast<uint32_t>(batch.triangles.size() - 1),
                            static_cast<uint32_t>(batch.states.size() - 1)});
}

}  // namespace engine
