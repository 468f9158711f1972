/*
 * Turns an ImageMeshInput into quads in a VertexHelper, with one generator per way of drawing a
 * sprite. The generators append to the helper without clearing it. Simple and filled images take
 * their rect from ImageDrawingRect(), while sliced and tiled ones work on the input rect and its
 * borders. Both of these fall back to the simple quad without a sprite, and slicing also without a
 * border. Partial fills and cut tiles trim UVs along with positions, so the picture is cropped,
 * not squashed.
 */
#include "engine/ui/graphics/image_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {

constexpr int kMaxQuads = 16250;  // 65000 vertices

void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 c, Vector2 uvMin,
             Vector2 uvMax) {
  // Indices are absolute, so the count is taken before adding: a quad added after eight vertices
  // uses 8 to 11.
  int start = vh.currentVertCount();
  vh.AddVert(Vector3(posMin.x, posMin.y), c, Vector4(uvMin.x, uvMin.y));
  vh.AddVert(Vector3(posMin.x, posMax.y), c, Vector4(uvMin.x, uvMax.y));
  vh.AddVert(Vector3(posMax.x, posMax.y), c, Vector4(uvMax.x, uvMax.y));
  vh.AddVert(Vector3(posMax.x, posMin.y), c, Vector4(uvMax.x, uvMin.y));
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

Vector4 OuterUV(const Sprite* s) { return s ? s->outerUV() : Vector4(0, 0, 1, 1); }
Vector4 InnerUV(const Sprite* s) { return s ? s->innerUV() : Vector4(0, 0, 1, 1); }

float SafePpu(float ppu) { return ppu > 0 ? ppu : 1.0f; }

// Borders (left, bottom, right, top) shrunk together when they do not fit the rect.
Vector4 AdjustedBorders(Vector4 border, const Rect& r) {
  float cx = border.x + border.z;
  if (cx > 0 && r.width < cx) {
    // A 20 wide rect with borders 30 and 10 gives k = 0.5, so they become 15 and 5 and just meet;
    // a negative width gives zero borders.
    float k = std::max(0.0f, r.width) / cx;
    border.x *= k;
    border.z *= k;
  }
  float cy = border.y + border.w;
  if (cy > 0 && r.height < cy) {
    float k = std::max(0.0f, r.height) / cy;
    border.y *= k;
    border.w *= k;
  }
  return border;
}

struct IVec {
  int x, y;
};
// With y pointing up, clockwise takes up (0, 1) to right (1, 0); the other way takes it to left
// (-1, 0).
IVec Rotate(IVec d, bool clockwise) { return clockwise ? IVec{d.y, -d.x} : IVec{-d.y, d.x}; }
bool Same(IVec a, IVec b) { return a.x == b.x && a.y == b.y; }

// Distance from p to the unit square's edge along an axis direction.
float Extent(Vector2 p, IVec d) {
  if (d.x > 0) return 1.0f - p.x;
  if (d.x < 0) return p.x;
  if (d.y > 0) return 1.0f - p.y;
  return p.y;
}

// Fills the part of the sub-square spanned from `pivot` by `start` and `sweep` (unit square
// coordinates of the drawn rect) that lies within `amount` of a quarter turn from `start`.
void AddRadialQuarter(VertexHelper& vh, const Rect& dims, const Vector4& uv, Color32 c,
                      Vector2 pivot, IVec start, IVec sweep, float amount) {
  if (amount <= 0) return;
  float theta = Mathf::Clamp01(amount) * 90.0f * Mathf::Deg2Rad;
  // Corners in a square whose x axis runs along start and y axis along sweep, with the pivot at
  // its origin.
  std::array<Vector2, 4> canon;
  canon[0] = Vector2(0, 0);
  canon[3] = Vector2(1, 0);
  // A full quarter is handled apart because the tangent has no usable value at 90 degrees.
  if (amount >= 1) {
    canon[1] = Vector2(0, 1);
    canon[2] = Vector2(1, 1);
  } else if (theta <= Mathf::PI * 0.25f) {
    // Up to 45 degrees the cutting ray leaves through the side x = 1: an amount of 1/3 is 30
    // degrees and hits (1, 0.577). Points 1 and 2 coincide, so the first triangle is empty.
    canon[1] = canon[2] = Vector2(1, std::tan(theta));
  } else {
    // Past 45 degrees the ray leaves through y = 1, for 60 degrees at (0.577, 1), and the corner
    // (1, 1) joins the shape.
    canon[1] = Vector2(1.0f / std::tan(theta), 1);
    canon[2] = Vector2(1, 1);
  }
  float l1 = Extent(pivot, start), l2 = Extent(pivot, sweep);
  int first = vh.currentVertCount();
  for (const Vector2& q : canon) {
    // The square is scaled to the space between pivot and edges, so angles belong to the
    // normalised rect: half a quarter ends at the corner even in a wide rect.
    Vector2 n(pivot.x + q.x * l1 * static_cast<float>(start.x) + q.y * l2 * static_cast<float>(sweep.x),
              pivot.y + q.x * l1 * static_cast<float>(start.y) + q.y * l2 * static_cast<float>(sweep.y));
    Vector3 pos(dims.x + n.x * dims.width, dims.y + n.y * dims.height);
    Vector4 tex(uv.x + n.x * (uv.z - uv.x), uv.y + n.y * (uv.w - uv.y));
    vh.AddVert(pos, c, tex);
  }
  vh.AddTriangle(first, first + 1, first + 2);
  vh.AddTriangle(first + 2, first + 3, first);
}

}  // namespace

Rect ImageDrawingRect(const ImageMeshInput& in) {
  Rect r = in.rect;
  Vector4 padding = in.sprite ? in.sprite->padding : Vector4::zero();
  Vector2 size = in.sprite ? in.sprite->rect.size() : Vector2::zero();
  if (in.preserveAspect && size.x > 0 && size.y > 0 && r.height != 0) {
    float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
      float old = r.height;
      // A 200 by 100 sprite in a 100 by 100 rect has ratio 2 against 1, so the height drops to 50;
      // with pivot 0.5 the spare 50 moves the rect up by 25.
      r.height = r.width / spriteRatio;
      r.y += (old - r.height) * in.pivot.y;
    } else {
      float old = r.width;
      r.width = r.height * spriteRatio;
      r.x += (old - r.width) * in.pivot.x;
    }
  }
  if (size.x <= 0 || size.y <= 0) return r;
  // Padding becomes a fraction of the sprite size, so it scales with the rect: 10 of 100 pixels on
  // the left trims a tenth of the width.
  Vector4 v(padding.x / size.x, padding.y / size.y, (size.x - padding.z) / size.x,
            (size.y - padding.w) / size.y);
  return Rect::MinMaxRect(r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z,
                          r.y + r.height * v.w);
}

void GenerateSimpleImage(VertexHelper& vh, const ImageMeshInput& in) {
  Rect d = ImageDrawingRect(in);
  Vector4 uv = OuterUV(in.sprite);
  AddQuad(vh, d.min(), d.max(), in.color, Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

void GenerateSlicedImage(VertexHelper& vh, const ImageMeshInput& in) {
  const Sprite* s = in.sprite;
  if (!s || s->border.sqrMagnitude() <= 0) {
    GenerateSimpleImage(vh, in);
    return;
  }
  float ppu = SafePpu(in.pixelsPerUnit);
  Vector4 outer = OuterUV(s), inner = InnerUV(s);
  Vector4 padding = s->padding / ppu;
  const Rect& r = in.rect;
  Vector4 border = AdjustedBorders(s->border / ppu, r);
  // Four cut lines per axis bound three columns and rows, with matching UV cuts below. A 100 wide
  // rect with side borders of 10 and no padding is cut at 0, 10, 90 and 100, so corners keep their
  // size while the middle stretches.
  float xs[4] = {padding.x, border.x, r.width - border.z, r.width - padding.z};
  float ys[4] = {padding.y, border.y, r.height - border.w, r.height - padding.w};
  float us[4] = {outer.x, inner.x, inner.z, outer.z};
  float vs[4] = {outer.y, inner.y, inner.w, outer.w};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (!in.fillCenter && x == 1 && y == 1) continue;
      AddQuad(vh, Vector2(r.x + xs[x], r.y + ys[y]), Vector2(r.x + xs[x + 1], r.y + ys[y + 1]),
              in.color, Vector2(us[x], vs[y]), Vector2(us[x + 1], vs[y + 1]));
    }
}

void GenerateTiledImage(VertexHelper& vh, const ImageMeshInput& in) {
  const Sprite* s = in.sprite;
  if (!s) {
    GenerateSimpleImage(vh, in);
    return;
  }
  float ppu = SafePpu(in.pixelsPerUnit);
  Vector4 outer = OuterUV(s), inner = InnerUV(s);
  const Rect& r = in.rect;
  Vector4 border = AdjustedBorders(s->border / ppu, r);
  Vector2 spriteSize = s->rect.size() / ppu;
  // The tile is the sprite without its full borders, not the shrunken ones, so a small rect does
  // not change the tile size.
  float tileW = spriteSize.x - (s->border.x + s->border.z) / ppu;
  float tileH = spriteSize.y - (s->border.y + s->border.w) / ppu;
  float xMin = r.xMin() + border.x, yMin = r.yMin() + border.y;
  float xMax = r.xMax() - border.z, yMax = r.yMax() - border.w;
  // Borders that use up the whole sprite leave no tile, so one tile spans the interior; the small
  // floor keeps the divisions below from dividing by zero.
  if (tileW <= 0) tileW = std::max(xMax - xMin, 1e-3f);
  if (tileH <= 0) tileH = std::max(yMax - yMin, 1e-3f);
  long nW = xMax > xMin ? static_cast<long>(std::ceil((xMax - xMin) / tileW)) : 0;
  long nH = yMax > yMin ? static_cast<long>(std::ceil((yMax - yMin) / tileH)) : 0;
  // Keep within one mesh: bigger tiles rather than a broken mesh.
  if (nW * nH > kMaxQuads || nW + nH > kMaxQuads) {
    // A 200 by 200 grid gives k of about 2.57, which leaves 78 by 78 tiles.
    double k = std::sqrt(static_cast<double>(nW) * static_cast<double>(nH) / kMaxQuads) + 1;
    tileW *= static_cast<float>(k);
    tileH *= static_cast<float>(k);
    nW = static_cast<long>(std::ceil((xMax - xMin) / tileW));
    nH = static_cast<long>(std::ceil((yMax - yMin) / tileH));
    Log::Warning("Tiled image needs too many tiles; drawing larger tiles");
  }
  // A tile cut short by the far edge takes the same share of the inner UVs: 50 of 100 units stops
  // halfway.
  auto clipU = [&](float x1, float x2) { return inner.x + (inner.z - inner.x) * (x2 - x1) / tileW; };
  auto clipV = [&](float y1, float y2) { return inner.y + (inner.w - inner.y) * (y2 - y1) / tileH; };
  Color32 c = in.color;
  if (in.fillCenter)
    for (long j = 0; j < nH; ++j) {
      float y1 = yMin + static_cast<float>(j) * tileH, y2 = std::min(y1 + tileH, yMax);
      for (long i = 0; i < nW; ++i) {
        float x1 = xMin + static_cast<float>(i) * tileW, x2 = std::min(x1 + tileW, xMax);
        AddQuad(vh, Vector2(x1, y1), Vector2(x2, y2), c, Vector2(inner.x, inner.y),
                Vector2(clipU(x1, x2), clipV(y1, y2)));
      }
    }
  // Without a border there are no edges or corners, so with fillCenter off as well nothing is
  // drawn.
  if (s->border.sqrMagnitude() <= 0) return;
  for (long j = 0; j < nH; ++j) {
    float y1 = yMin + static_cast<float>(j) * tileH, y2 = std::min(y1 + tileH, yMax);
    float v2 = clipV(y1, y2);
    if (border.x > 0)
      AddQuad(vh, Vector2(r.xMin(), y1), Vector2(xMin, y2), c, Vector2(outer.x, inner.y), Vector2(inner.x, v2));
    if (border.z > 0)
      AddQuad(vh, Vector2(xMax, y1), Vector2(r.xMax(), y2), c, Vector2(inner.z, inner.y), Vector2(outer.z, v2));
  }
  for (long i = 0; i < nW; ++i) {
    float x1 = xMin + static_cast<float>(i) * tileW, x2 = std::min(x1 + tileW, xMax);
    float u2 = clipU(x1, x2);
    if (border.y > 0)
      AddQuad(vh, Vector2(x1, r.yMin()), Vector2(x2, yMin), c, Vector2(inner.x, outer.y), Vector2(u2, inner.y));
    if (border.w > 0)
      AddQuad(vh, Vector2(x1, yMax), Vector2(x2, r.yMax()), c, Vector2(inner.x, inner.w), Vector2(u2, outer.w));
  }
  if (border.x > 0 && border.y > 0)
    AddQuad(vh, r.min(), Vector2(xMin, yMin), c, Vector2(outer.x, outer.y), Vector2(inner.x, inner.y));
  if (border.z > 0 && border.y > 0)
    AddQuad(vh, Vector2(xMax, r.yMin()), Vector2(r.xMax(), yMin), c, Vector2(inner.z, outer.y), Vector2(outer.z, inner.y));
  if (border.x > 0 && border.w > 0)
    AddQuad(vh, Vector2(r.xMin(), yMax), Vector2(xMin, r.yMax()), c, Vector2(outer.x, inner.w), Vector2(inner.x, outer.w));
  if (border.z > 0 && border.w > 0)
    AddQuad(vh, Vector2(xMax, yMax), r.max(), c, Vector2(inner.z, inner.w), Vector2(outer.z, outer.w));
}

void GenerateFilledImage(VertexHelper& vh, const ImageMeshInput& in) {
  float f = Mathf::Clamp01(in.fillAmount);
  if (f < 0.001f) return;
  Rect d = ImageDrawingRect(in);
  Vector4 uv = OuterUV(in.sprite);
  Color32 c = in.color;
  int origin = in.fillOrigin;
  switch (in.fillMethod) {
    case FillMethod::Horizontal: {
      Vector2 pmin = d.min(), pmax = d.max();
      Vector2 tmin(uv.x, uv.y), tmax(uv.z, uv.w);
      if (origin == 1) {
        // Origin 1 keeps the far edge fixed, other values the near one; at f = 0.25 a rect from 0
        // to 100 keeps 75 to 100, with the UVs cut alike.
        pmin.x = pmax.x - (pmax.x - pmin.x) * f;
        tmin.x = tmax.x - (tmax.x - tmin.x) * f;
      } else {
        pmax.x = pmin.x + (pmax.x - pmin.x) * f;
        tmax.x = tmin.x + (tmax.x - tmin.x) * f;
      }
      AddQuad(vh, pmin, pmax, c, tmin, tmax);
      return;
    }
    case FillMethod::Vertical: {
      Vector2 pmin = d.min(), pmax = d.max();
      Vector2 tmin(uv.x, uv.y), tmax(uv.z, uv.w);
      if (origin == 1) {
        pmin.y = pmax.y - (pmax.y - pmin.y) * f;
        tmin.y = tmax.y - (tmax.y - tmin.y) * f;
      } else {
        pmax.y = pmin.y + (pmax.y - pmin.y) * f;
        tmax.y = tmin.y + (tmax.y - tmin.y) * f;
      }
      AddQuad(vh, pmin, pmax, c, tmin, tmax);
      return;
    }
    case FillMethod::Radial90: {
      static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      Vector2 p = corners[std::clamp(origin, 0, 3)];
      IVec h{p.x == 0 ? 1 : -1, 0}, v{0, p.y == 0 ? 1 : -1};
      // Starts on the inward axis that turns into the other one in the fill direction: clockwise
      // from the lower left corner that is up, sweeping to the right.
      IVec start = Same(Rotate(h, in.fillClockwise), v) ? h : v;
      IVec sweep = Same(start, h) ? v : h;
      AddRadialQuarter(vh, d, uv, c, p, start, sweep, f);
      return;
    }
    case FillMethod::Radial180: {
      static constexpr Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr IVec inward[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
      int o = std::clamp(origin, 0, 3);
      IVec n = inward[o];
      // The half turn is two quarters that meet on the inward axis; clockwise from the bottom it
      // runs left, up, right. A fill of 0.75 passes 1.5 and 0.5, so the first is full and the
      // second half done.
      IVec start = Rotate(n, !in.fillClockwise);
      IVec last = Rotate(n, in.fillClockwise);
      AddRadialQuarter(vh, d, uv, c, pivots[o], start, n, f * 2.0f);
      AddRadialQuarter(vh, d, uv, c, pivots[o], n, last, f * 2.0f - 1.0f);
      return;
    }
    case FillMethod::Radial360:
    default: {
      static constexpr IVec toward[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
      IVec dir = toward[std::clamp(origin, 0, 3)];
      for (int k = 0; k < 4; ++k) {
        IVec next = Rotate(dir, in.fillClockwise);
        // Quarter k begins once f passes k / 4: f = 0.6 passes 2.4, 1.4, 0.4 and -0.6, so two are
        // full, the third covers 36 degrees and the last is skipped.
        AddRadialQuarter(vh, d, uv, c, Vector2(0.5f, 0.5f), dir, next, f * 4.0f - static_cast<float>(k));
        dir = next;
      }
      return;
    }
  }
}

}  // namespace engine
