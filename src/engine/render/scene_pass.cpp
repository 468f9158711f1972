/*
 * Turns the active renderers of the loaded scenes into clip-space triangle lists and rasterizes
 * them, solid draws first and blended ones after. Control starts in DrawSceneRenderers, which
 * gathers renderers by walking the transform trees, filters them, and hands them to a collector
 * that builds draw items of vertices, indices and raster state. The collector must be used in the
 * order Begin, Add, Draw: Begin sets the view and bend that Add reads, and Draw sorts what Add
 * left behind. Items and scratch lists live in a world system and are reused, so a count, not the
 * container size, says which items belong to the current frame.
 */
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/texture2d.h"
#include "engine/math/mathf.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/platform/curved_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/property_id.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_view.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/triangle_rasterizer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/scene/world_system.h"

namespace engine {
namespace {

// The bound is inclusive: a mesh whose material has queue 2500 is blended, one with 2499 is drawn
// solid and writes depth.
constexpr int kTransparentQueue = 2500;
constexpr int kColorId = PropertyNameId("_Color");
constexpr int kTintColorId = PropertyNameId("_TintColor");
constexpr int kMainTexId = PropertyNameId("_MainTex");
constexpr int kCullId = PropertyNameId("_Cull");
constexpr int kDstBlendId = PropertyNameId("_DstBlend");
// The blend factor "One" as materials number it: a destination kept whole adds the source.
constexpr float kBlendOne = 1.0f;

// What a material gives a draw: main colour, main texture and its placement, queue, the faces
// it culls and how it blends when transparent.
struct Surface {
  // These defaults are what a renderer without a material draws with: plain white, no texture,
  // solid, both faces shown.
  Color color = Color::white();
  TextureView texture;
  Vector2 scale{1, 1}, offset{0, 0};
  int queue = 2000;
  CullMode cull = CullMode::Off;
  BlendMode transparentBlend = BlendMode::Alpha;
};

// "_Cull" holds 0 (off), 1 (front faces) or 2 (back faces); anything else culls nothing.
CullMode CullOf(const Material& m) {
  if (!m.HasProperty(kCullId)) return CullMode::Off;
  // Rounding rather than truncating lets a float such as 1.9999 still read as 2.
  const int v = static_cast<int>(std::lround(m.GetFloat(kCullId)));
  return v == 1 ? CullMode::Front : (v == 2 ? CullMode::Back : CullMode::Off);
}

// A destination factor of One decides at once. A material with another factor, or without the
// property, is still additive when its shader name contains "Additive".
BlendMode TransparentBlendOf(const Material& m) {
  if (m.HasProperty(kDstBlendId) && m.GetFloat(kDstBlendId) == kBlendOne)
    return BlendMode::Additive;
  return std::string_view(m.shaderName()).find("Additive") != std::string_view::npos
             ? BlendMode::Additive
             : BlendMode::Alpha;
}

// Layers the sources from weak to strong: defaults, then the material, then the renderer's
// property block. "_TintColor" is read only when the material has no "_Color".
Surface SurfaceOf(const Material* m, const Renderer& r) {
  Surface s;
  if (m) {
    if (m->HasProperty(kColorId))
      s.color = m->GetColor(kColorId);
    else if (m->HasProperty(kTintColorId))
      s.color = m->GetColor(kTintColorId);
    s.texture = TextureView::OfObject(m->mainTexture());
    s.scale = m->mainTextureScale();
    s.offset = m->mainTextureOffset();
    s.queue = m->renderQueue();
    s.cull = CullOf(*m);
    s.transparentBlend = TransparentBlendOf(*m);
  }
  if (r.HasPropertyBlock()) {
    // The block can replace the colour and the texture here. Scale, offset, queue, culling and
    // blending stay those of the material, so an overriding texture is placed as the material's
    // own would be.
    const MaterialPropertyBlock& block = r.propertyBlock();
    if (block.HasProperty(kColorId)) s.color = block.GetColor(kColorId);
    if (block.HasProperty(kMainTexId))
      s.texture = TextureView::OfObject(block.GetTexture(kMainTexId));
  }
  return s;
}

struct DrawItem {
  std::vector<RasterVertex> vertices;  // clip space
  std::vector<int> ownIndices;
  // A borrowed view, so the list behind it must stay alive and unmoved until Draw has run.
  std::span<const int> indices;  // ownIndices, or a mesh's own list
  RasterState state;
  int queue = 2000;
  int sortingOrder = 0;
  float depth = 0;  // along the view direction, for ordering
  size_t sequence = 0;
  bool transparent = false;
};

// Collects a view's draws and draws them in order. Kept by the world from frame to frame, so
// its lists keep their room and a steady frame allocates nothing.
class SceneCollector {
 public:
  // Starts a frame by resetting the count and leaving the items in place, which keeps the capacity
  // of their vertex and index lists. The view is held by pointer and must outlive the Add calls
  // that follow.
  void Begin(const RenderView& view) {
    view_ = &view;
    used_ = 0;
    // Cleared first so that a bend from the last frame does not linger once the controller is gone
    // or straight.
    bend_.reset();
    // The scene's shaders bend the world as the curved-world controller says.
    if (const CurvedWorld* curved = CurvedWorld::Current()) {
      const WorldBend bend = curved->Bend();
      if (!bend.straight()) bend_ = bend;
    }
  }

  // Picks the builder by the renderer's dynamic type, and the first match wins. A type not listed
  // here adds nothing to the frame.
  void Add(Renderer& r) {
    if (auto* mr = dynamic_cast<MeshRenderer*>(&r)) {
      MeshFilter* filter = mr->GetComponent<MeshFilter>();
      if (filter) AddMesh(r, filter->sharedMesh(), r.transform()->localToWorldMatrix());
    } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
      AddMesh(r, skinned->sharedMesh(), r.transform()->localToWorldMatrix());
    } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&r)) {
      AddSprite(*sprite);
    } else if (auto* line = dynamic_cast<LineRenderer*>(&r)) {
      AddLine(*line);
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(&r)) {
      AddTrail(*trail);
    } else if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(&r)) {
      AddParticles(*particles);
    }
  }

  void Draw(TriangleRasterizer& raster) {
    // The pointers are rebuilt from the first used_ items, as those beyond are leftovers of a
    // busier frame.
    order_.clear();
    for (size_t i = 0; i < used_; ++i) order_.push_back(&items_[i]);
    // The sequence breaks ties, so the order is as stable as the collection.
    std::sort(order_.begin(), order_.end(), [](const DrawItem* a, const DrawItem* b) {
      // Solid draws go first because they write the depth that blended draws are then tested
      // against.
      if (a->transparent != b->transparent) return !a->transparent;
      if (!a->transparent) {
        if (a->queue != b->queue) return a->queue < b->queue;
        if (a->depth != b->depth) return a->depth < b->depth;  // near first: less overdraw
        return a->sequence < b->sequence;
      }
      // Among blended draws sortingOrder outranks the queue and the depth, so order 1 covers order
      // 0 even when it lies farther away. Solid draws ignore it.
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      if (a->queue != b->queue) return a->queue < b->queue;
      // Farther draws come first, so nearer ones blend over them.
      if (a->depth != b->depth) return a->depth > b->depth;
      return a->sequence < b->sequence;
    });
    for (const DrawItem* item : order_)
      raster.DrawIndexed(item->state, item->vertices, item->indices);
  }

 private:
  DrawItem& NewItem(const Renderer& r, const Surface& s, bool transparent, TextureWrap wrap,
                    const Vector3& center) {
    // Grows the pool only when all items are in use. A deque keeps existing elements in place when
    // it grows at the end, so references handed out earlier stay valid.
    if (used_ == items_.size()) items_.emplace_back();
    DrawItem& item = items_[used_++];
    item.vertices.clear();
    item.ownIndices.clear();
    // Dropped because the old span may point into a mesh or sprite list from an earlier frame.
    item.indices = {};
    item.sequence = used_;
    item.queue = s.queue;
    item.sortingOrder = r.sortingOrder;
    item.transparent = transparent;
    // One signed distance stands for the whole draw, measured from the eye to the centre along the
    // view direction. Triangles within a draw are therefore not sorted among themselves.
    item.depth = Vector3::Dot(center - view_->eye, view_->forward);
    RasterState& st = item.state;
    // The reused item still holds its old state, so it is reset before the fields are filled.
    st = RasterState();
    st.viewport = view_->viewport;
    st.texture = s.texture;
    st.wrap = wrap;
    st.depthTest = true;
    // Blended draws test depth without writing it, so one does not hide another that is drawn
    // after it.
    st.depthWrite = !transparent;
    st.blend = transparent ? s.transparentBlend : BlendMode::Opaque;
    st.cull = s.cull;
    return item;
  }
  DrawItem& NewItem(const Renderer& r, const Surface& s, bool transparent, TextureWrap wrap) {
    // For renderers that make a single draw. The mesh and particle paths pass a centre they
    // computed once, as they can make many.
    return NewItem(r, s, transparent, wrap, r.bounds().center);
  }

  RasterVertex ToClip(const Vector3& unbent, const Color& color, Vector2 uv) const {
    // The bend works on world positions, so it has to come before the projection. Sorting depth in
    // NewItem uses the unbent centre.
    const Vector3 world = bend_ ? bend_->Position(unbent) : unbent;
    RasterVertex v;
    v.position = view_->worldToClip * Vector4(world.x, world.y, world.z, 1.0f);
    v.color = color;
    v.uv = uv;
    return v;
  }

  // Makes a draw per non-empty submesh. Each gets a full set of transformed vertices, because
  // colour and texture placement depend on that submesh's material, while the indices are borrowed
  // from the mesh.
  void AddMesh(Renderer& r, const Mesh* mesh, const Matrix4x4& local) {
    if (!mesh || mesh->vertexCount() == 0) return;
    const auto& pos = mesh->vertices();
    const auto& uv = mesh->uv();
    const auto& colors = mesh->colors();
    const auto& normals = mesh->normals();
    const size_t n = pos.size();
    // Normals, colours and UVs are used only when there is one per vertex; a list of another
    // length is treated as absent, which also keeps the indexing below in range.
    const bool lit = normals.size() == n;
    Color ambient = RenderSettings::ambientLight() * RenderSettings::ambientIntensity();
    // A light from above, slightly in front and to the right.
    const Vector3 toLight = Vector3(0.3f, 0.8f, -0.5f).normalized();
    const size_t slots = r.sharedMaterialCount();
    const Vector3 center = r.bounds().center;
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
      const std::vector<int>& tris = mesh->GetTriangles(sub);
      if (tris.empty()) continue;
      // Surplus submeshes share the last slot: with 2 slots and 4 submeshes, submeshes 1, 2 and 3
      // all use slot 1. With no slots the material is null and the Surface defaults apply.
      Material* m =
          slots == 0 ? nullptr : r.sharedMaterialAt(std::min(static_cast<size_t>(sub), slots - 1));
      Surface s = SurfaceOf(m, r);
      bool transparent = s.queue >= kTransparentQueue;
      DrawItem& item = NewItem(r, s, transparent, TextureWrap::Repeat, center);
      item.vertices.resize(n);
      for (size_t i = 0; i < n; ++i) {
        Color c = s.color;
        if (colors.size() == n) c = c * colors[i];
        if (lit) {
          Vector3 nw = local.MultiplyVector(normals[i]).normalized();
          float d = std::max(0.0f, Vector3::Dot(nw, toLight));
          // Blends from the ambient level up to full brightness as the face turns to the light.
          // Ambient 0.2 with d 0.5 gives 0.2 + 0.8 * 0.5 = 0.6, and a face turned away keeps 0.2.
          // The cap holds back ambient values above 1.
          c.r *= std::min(1.0f, ambient.r + (1.0f - ambient.r) * d);
          c.g *= std::min(1.0f, ambient.g + (1.0f - ambient.g) * d);
          c.b *= std::min(1.0f, ambient.b + (1.0f - ambient.b) * d);
        }
        Vector2 t = uv.size() == n ? uv[i] : Vector2();
        t = Vector2(t.x * s.scale.x + s.offset.x, t.y * s.scale.y + s.offset.y);
        item.vertices[i] = ToClip(local.MultiplyPoint3x4(pos[i]), c, t);
      }
      item.indices = tris;
    }
  }

  void AddSprite(SpriteRenderer& r) {
    Sprite* sprite = r.sprite();
    if (!sprite) return;
    Surface s = SurfaceOf(r.sharedMaterial(), r);
    // The sprite's own texture replaces whatever the material or property block gave; their colour
    // still tints it.
    s.texture = TextureView::Of(sprite->texture.get());
    Color color = r.color * s.color;
    // A missing or negative density falls back to 100 pixels per unit.
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
    Texture2D* tex = sprite->texture.get();
    float tw = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : sprite->rect.width;
    float th = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : sprite->rect.height;
    // Checked before NewItem so that no empty draw is left behind, and written as a negation so
    // NaN sizes are refused too. uvOf divides by both values.
    if (!(tw > 0) || !(th > 0)) return;
    // Sprites are always blended, whatever their queue, which then serves only for sorting.
    DrawItem& item = NewItem(r, s, true, TextureWrap::Clamp);
    Matrix4x4 local = r.transform()->localToWorldMatrix();
    // Local units to texture UVs: the pivot sits at the local origin.
    auto uvOf = [&](Vector2 p) {
      // Units become pixels from the rectangle's corner, then a share of the texture. With 100
      // pixels per unit, pivot 0.5, a rectangle 64 wide at x 128 and a texture 256 wide, p.x 0.32
      // gives 32 + 32 + 128 = 192, so u is 0.75.
      float px = p.x * ppu + sprite->pivot.x * sprite->rect.width + sprite->rect.x;
      float py = p.y * ppu + sprite->pivot.y * sprite->rect.height + sprite->rect.y;
      return Vector2(px / tw, py / th);
    };
    // Static because the item's span refers to it after this function has returned.
    static constexpr std::array<int, 6> kQuad = {0, 1, 2, 2, 3, 0};
    std::array<Vector2, 4> corners;
    std::span<const Vector2> points;
    // The sprite's own outline is used when it has both points and triangles; otherwise its bounds
    // become a plain quad.
    if (!sprite->vertices.empty() && !sprite->triangles.empty()) {
      points = sprite->vertices;
      item.indices = sprite->triangles;
    } else {
      Bounds b = sprite->bounds();
      Vector3 mn = b.min(), mx = b.max();
      corners = {Vector2(mn.x, mn.y), Vector2(mn.x, mx.y), Vector2(mx.x, mx.y),
                 Vector2(mx.x, mn.y)};
      points = corners;
      item.indices = kQuad;
    }
    for (const Vector2& p : points) {
      // Only the position is mirrored, while the UV comes from the unflipped point. That is what
      // turns the picture around the pivot.
      Vector2 placed(r.flipX ? -p.x : p.x, r.flipY ? -p.y : p.y);
      item.vertices.push_back(
          ToClip(local.MultiplyPoint3x4(Vector3(placed.x, placed.y, 0)), color, uvOf(p)));
    }
  }

  // A camera-facing (or transform-plane) ribbon through points_, with widths_, colors_ and
  // along_ per point.
  void AddRibbon(Renderer& r, bool faceView, Vector3 planeNormal) {
    const size_t n = points_.size();
    if (n < 2) return;
    Surface s = SurfaceOf(r.sharedMaterial(), r);
    DrawItem& item = NewItem(r, s, true, TextureWrap::Repeat);
    for (size_t i = 0; i < n; ++i) {
      // The tangent spans both neighbours, which smooths the corners. At the ends the missing
      // neighbour is the point itself.
      Vector3 prev = points_[i == 0 ? 0 : i - 1], next = points_[i + 1 < n ? i + 1 : n - 1];
      Vector3 tangent = (next - prev).normalized();
      Vector3 normal = planeNormal;
      if (faceView)
        normal = view_->orthographic ? -view_->forward : (view_->eye - points_[i]).normalized();
      // Perpendicular to both path and facing direction, half the width long, so the two edges lie
      // a full width apart.
      Vector3 side = Vector3::Cross(tangent, normal).normalized() * (widths_[i] * 0.5f);
      Color c = colors_[i] * s.color;
      item.vertices.push_back(ToClip(points_[i] - side, c, Vector2(along_[i], 0)));
      item.vertices.push_back(ToClip(points_[i] + side, c, Vector2(along_[i], 1)));
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
      // Point i owns vertices 2i and 2i + 1. Segment 1 thus has a 2, b 3, c 4, d 5 and yields
      // triangles 2, 3, 5 and 2, 5, 4.
      int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
      item.ownIndices.insert(item.ownIndices.end(), {a, b, d, a, d, c});
    }
    // Taken after the last insert, since growing the vector can move its storage.
    item.indices = item.ownIndices;
  }

  void AddLine(LineRenderer& r) {
    r.GetPositions(points_);
    if (!r.useWorldSpace)
      for (Vector3& p : points_) p = r.transform()->TransformPoint(p);
    // Closing the loop repeats the first point, so the closing segment counts in the length below.
    // Two points have nothing to enclose and stay a plain line.
    if (r.loop && points_.size() > 2) points_.push_back(points_.front());
    if (points_.size() < 2) return;
    along_.assign(points_.size(), 0.0f);
    for (size_t i = 1; i < points_.size(); ++i)
      along_[i] = along_[i - 1] + Vector3::Distance(points_[i - 1], points_[i]);
    float total = along_.back();
    widths_.clear();
    colors_.clear();
    for (float& a : along_) {
      // Turns running length into a share from 0 to 1 for the width and colour lookups: points at
      // distances 0, 1 and 4 give 0, 0.25 and 1. Coinciding points have no length and all get 0.
      a = total > 0 ? a / total : 0.0f;
      widths_.push_back(r.WidthAt(a));
      colors_.push_back(r.ColorAt(a));
    }
    AddRibbon(r, r.alignment == LineAlignment::View, r.transform()->forward());
  }

  void AddTrail(TrailRenderer& r) {
    r.GetPositions(points_);
    const size_t n = points_.size();
    if (n < 2) return;
    along_.clear();
    widths_.clear();
    colors_.clear();
    // The newest point (last laid) is the trail's start.
    for (size_t i = 0; i < n; ++i) {
      // Spaced by index, not by distance: three points give 1, 0.5 and 0. The early return for
      // fewer than two points keeps the divisor above zero.
      float t = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
      along_.push_back(t);
      widths_.push_back(r.WidthAt(t));
      colors_.push_back(r.ColorAt(t));
    }
    // The plane normal is ignored here because the ribbon faces the view.
    AddRibbon(r, true, Vector3::forward());
  }

  // The texture rectangle (u0, v0, u1, v1) of a particle's frame on its sheet, and the texture.
  struct Frame {
    TextureView texture;
    Vector4 uv{0, 0, 1, 1};
  };
  static Frame FrameOf(const ParticleSystem& ps, const Particle& p, const TextureView& main) {
    Frame f{main, Vector4(0, 0, 1, 1)};
    const ParticleSystem::TextureSheetAnimationModule& sheet = ps.textureSheetAnimation();
    if (!sheet.enabled) return f;
    // Age as a share of the lifetime; a particle without a lifetime counts as being at its end.
    const float life =
        p.startLifetime > 0 ? std::clamp(p.age() / p.startLifetime, 0.0f, 1.0f) : 1.0f;
    // Taken from the seed's upper 16 bits, so a particle with the same seed makes the same choice
    // between curve limits in each frame.
    const float pick = static_cast<float>((p.randomSeed >> 16) & 0xFFFFu) / 65535.0f;
    const float cycles = static_cast<float>(std::max(1, sheet.cycleCount));
    // Measured in whole passes over the sheet. Cycles multiply the animated part only, not the
    // starting frame.
    const float position =
        sheet.startFrame.Evaluate(life, pick) + sheet.frameOverTime.Evaluate(life, pick) * cycles;
    if (sheet.mode == ParticleSystemAnimationMode::Sprites) {
      const int count = sheet.spriteCount();
      if (count == 0) return f;
      // Wraps past the end: with 4 sprites, position 1.5 gives 6, which becomes 2. The remainder
      // keeps the sign in C++, so -1 is lifted to 3 below.
      int index = static_cast<int>(std::floor(position * static_cast<float>(count))) % count;
      if (index < 0) index += count;
      const Sprite* sprite = sheet.GetSprite(index);
      const Texture2D* tex = sprite ? sprite->texture.get() : nullptr;
      // Without a usable sprite texture the particle keeps the main texture in full.
      if (!tex || tex->width() <= 0 || tex->height() <= 0) return f;
      const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
      f.texture = TextureView::Of(tex);
      f.uv = Vector4(sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.xMax() / tw,
                     sprite->rect.yMax() / th);
      return f;
    }
    const int tx = std::max(1, sheet.numTilesX), ty = std::max(1, sheet.numTilesY);
    const int tiles = tx * ty;
    int index = static_cast<int>(std::floor(position * static_cast<float>(tiles))) % tiles;
    if (index < 0) index += tiles;
    // Tiles count from the top left, as sheets are laid out.
    const int col = index % tx, row = ty - 1 - index / tx;
    const float w = 1.0f / static_cast<float>(tx), h = 1.0f / static_cast<float>(ty);
    // V grows upward, hence the flipped row. On a sheet 4 wide and 2 high, index 5 is column 1 of
    // the lower row: u from 0.25 to 0.5, v from 0 to 0.5.
    f.uv = Vector4(col * w, row * h, (col + 1) * w, (row + 1) * h);
    return f;
  }

  // Camera-facing quads (or flat, upright or stretched ones) at the live particles, in their
  // colour and size of the moment; one draw per texture run, in emission order.
  void AddParticles(ParticleSystemRenderer& r) {
    if (r.renderMode == ParticleSystemRenderMode::None) return;
    ParticleSystem* ps = r.GetComponent<ParticleSystem>();
    if (!ps) return;
    std::span<const Particle> particles = ps->liveParticles();
    if (particles.empty()) return;
    // Positions and velocities in local space still need the transform; in the other spaces they
    // are used as they are.
    const bool local = ps->main().simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4 toWorld = r.transform()->localToWorldMatrix();
    Surface s = SurfaceOf(r.sharedMaterial(), r);
    if (r.renderMode == ParticleSystemRenderMode::Mesh) {
      AddParticleMeshes(r, *ps, particles, local, toWorld);
      return;
    }
    // Applied after the mesh branch, so particle meshes keep their material's queue. A queue of
    // 2000 becomes 3000 here, while 2600 stays.
    if (s.queue < kTransparentQueue) s.queue = 3000;  // particles blend over the world
    DrawItem* item = nullptr;
    const Vector3 center = r.bounds().center;
    for (const Particle& p : particles) {
      const Vector3 at = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
      const Frame frame = FrameOf(*ps, p, s.texture);
      // A draw holds one texture, so a change starts a new one. Particles with textures A, B, A
      // make three draws, and their shared centre gives equal depth, so the sequence keeps them in
      // emission order.
      if (!item || item->state.texture.pixels != frame.texture.pixels) {
        Surface frameSurface = s;
        frameSurface.texture = frame.texture;
        // Flat and upright quads can be seen from behind, so the material's culling is set aside.
        frameSurface.cull = CullMode::Off;
        item = &NewItem(r, frameSurface, true, TextureWrap::Clamp, center);
      }
      const float size = ParticleSize(r, at, ps->CurrentSize(p));
      // Also skips NaN sizes.
      if (!(size > 0.0f)) continue;
      Vector3 right, up;
      ParticleAxes(r, p, at, local ? toWorld.MultiplyVector(p.velocity) : p.velocity, size, right,
                   up);
      const Color c = ps->CurrentColor(p) * s.color;
      const int base = static_cast<int>(item->vertices.size());
      const Vector4& uv = frame.uv;
      item->vertices.push_back(ToClip(at - right - up, c, Vector2(uv.x, uv.y)));
      item->vertices.push_back(ToClip(at - right + up, c, Vector2(uv.x, uv.w)));
      item->vertices.push_back(ToClip(at + right + up, c, Vector2(uv.z, uv.w)));
      item->vertices.push_back(ToClip(at + right - up, c, Vector2(uv.z, uv.y)));
      item->ownIndices.insert(item->ownIndices.end(),
                              {base, base + 1, base + 2, base + 2, base + 3, base});
      // Refreshed after each insert, as the indices may have moved.
      item->indices = item->ownIndices;
    }
  }

  // A quad's size in world units, kept between the renderer's smallest and largest share of
  // the view's height.
  float ParticleSize(const ParticleSystemRenderer& r, const Vector3& at, float size) const {
    if (view_->orthographic) return size;
    const float distance = Vector3::Dot(at - view_->eye, view_->forward);
    if (!(distance > 0.0f)) return size;
    // The view's height at that distance: the projection's vertical scale gives it.
    const Vector4 a = view_->worldToClip * Vector4(at.x, at.y, at.z, 1.0f);
    const Vector3 above = at + view_->up;
    const Vector4 b = view_->worldToClip * Vector4(above.x, above.y, above.z, 1.0f);
    if (!(a.w > 0.0f) || !(b.w > 0.0f)) return size;
    // Clip y over w runs from -1 to 1, two units for the full height, so half the difference is
    // the share one step upward covers. If that is 0.1, a size of 8 has share 0.8; with a maximum
    // of 0.5 it is cut to 0.5 / 0.1 = 5 units.
    const float perUnit = std::fabs(b.y / b.w - a.y / a.w) * 0.5f;  // share of the height
    if (!(perUnit > 0.0f)) return size;
    const float share = size * perUnit;
    // The upper limit is raised to the lower one if needed, because std::clamp requires them in
    // order.
    const float lo = std::max(0.0f, r.minParticleSize), hi = std::max(lo, r.maxParticleSize);
    return std::clamp(share, lo, hi) / perUnit;
  }

  // The quad's half axes for the render mode, turned by the particle's rotation.
  void ParticleAxes(const ParticleSystemRenderer& r, const Particle& p, const Vector3& at,
                    const Vector3& velocity, float size, Vector3& right, Vector3& up) const {
    const float half = size * 0.5f;
    Vector3 ax = view_->right, ay = view_->up;
    switch (r.renderMode) {
      case ParticleSystemRenderMode::HorizontalBillboard:
        ax = Vector3::right();
        ay = Vector3::forward();
        break;
      case ParticleSystemRenderMode::VerticalBillboard: {
        Vector3 toEye = view_->orthographic ? -view_->forward : view_->eye - at;
        toEye.y = 0;
        ay = Vector3::up();
        // With the eye straight above or below, the flattened direction vanishes and has no usable
        // cross product, so the view's right axis steps in.
        ax = toEye.sqrMagnitude() > 1e-12f ? Vector3::Cross(ay, toEye).normalized() : view_->right;
        break;
      }
      case ParticleSystemRenderMode::Stretch: {
        const float speed = velocity.magnitude();
        if (speed > 1e-6f) {
          const Vector3 dir = velocity / speed;
          Vector3 toEye = view_->orthographic ? -view_->forward : (view_->eye - at).normalized();
          Vector3 side = Vector3::Cross(dir, toEye);
          if (side.sqrMagnitude() > 1e-12f) {
            // Size 1, length scale 2, speed 10 and velocity scale 0.1 give 2 + 1 = 3 units along
            // the motion. The width stays the plain size.
            const float length = size * r.lengthScale + speed * r.velocityScale;
            right = side.normalized() * half;
            up = dir * (length * 0.5f);
            // Leaves before the rotation below, so the quad stays aligned with its motion. A
            // particle at rest or moving straight along the line of sight falls through to an
            // ordinary billboard.
            return;
          }
        }
        break;
      }
      default:
        break;
    }
    // The minus sign makes positive rotation clockwise on screen: at 90 degrees the right axis
    // points down and the up axis points right.
    const float turn = -p.rotation * Mathf::Deg2Rad;
    const float cs = std::cos(turn), sn = std::sin(turn);
    right = (ax * cs + ay * sn) * half;
    up = (ay * cs - ax * sn) * half;
  }

  void AddParticleMeshes(ParticleSystemRenderer& r, const ParticleSystem& ps,
                         std::span<const Particle> particles, bool local,
                         const Matrix4x4& toWorld) {
    const Mesh* mesh = r.mesh();
    if (!mesh) return;
    // Each particle goes through AddMesh, so 100 particles with a mesh of 2 non-empty submeshes
    // add 200 draws.
    for (const Particle& p : particles) {
      const Vector3 at = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
      const float size = ps.CurrentSize(p);
      AddMesh(r, mesh,
              Matrix4x4::TRS(at, Quaternion::Euler(0, 0, p.rotation), Vector3(size, size, size)));
    }
  }

  const RenderView* view_ = nullptr;
  std::optional<WorldBend> bend_;
  std::deque<DrawItem> items_;  // stable places: the order list points into it
  size_t used_ = 0;
  std::vector<DrawItem*> order_;
  // Scratch shared by lines and trails. The caller fills all four lists to equal length before
  // AddRibbon reads them.
  std::vector<Vector3> points_;
  std::vector<float> along_, widths_;
  std::vector<Color> colors_;
};

// The world's scene drawing state, kept between frames.
class SceneDrawCache : public WorldSystem {
 public:
  SceneCollector collector;
  std::vector<Renderer*> renderers;
  std::vector<Scene*> scenes;
  std::vector<Transform*> walk;

  // The renderers on the active objects of the loaded scenes, depth first, in kept room.
  void CollectRenderers(const World& world) {
    // The raw pointers are gathered anew for each call and are not meant to outlast it.
    renderers.clear();
    world.LoadedScenes(scenes);
    for (Scene* scene : scenes) {
      const std::vector<GameObject*>& roots = scene->GetRootGameObjects();
      // Pushed in reverse because the stack pops from the back, so the first root is visited
      // first. Children are pushed the same way, and a subtree is finished before its next
      // sibling.
      for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        walk.push_back((*root)->transform());
      while (!walk.empty()) {
        Transform* t = walk.back();
        walk.pop_back();
        GameObject* go = t ? t->gameObject() : nullptr;
        // Skipping here also drops the whole subtree, as its children are never pushed.
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
          if (auto* r = dynamic_cast<Renderer*>(c.get()); r && !r->IsDestroyed())
            renderers.push_back(r);
        const std::vector<Transform*>& kids = t->children();
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) walk.push_back(*k);
      }
    }
  }
};

}  // namespace

void DrawSceneRenderers(const RenderView& view, TriangleRasterizer& raster) {
  World* world = World::CurrentOrNull();
  if (!world) return;
  SceneDrawCache& cache = world->System<SceneDrawCache>();
  cache.CollectRenderers(*world);
  SceneCollector& collector = cache.collector;
  collector.Begin(view);
  for (Renderer* r : cache.renderers) {
    if (!r->isActiveAndEnabled() || r->forceRenderingOff) continue;
    int layer = r->gameObject()->layer();
    // The range check comes first to keep the shift valid. Layer 3 tests the bit of value 8.
    if (layer < 0 || layer > 31 || (view.cullingMask & (1 << layer)) == 0) continue;
    collector.Add(*r);
  }
  // Sorting needs the complete set, so drawing waits until the last renderer is added.
  collector.Draw(raster);
}

}  // namespace engine
