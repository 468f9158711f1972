#include "engine/render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/math/mathf.h"
#include "engine/platform/curved_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_view.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/triangle_rasterizer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr int kTransparentQueue = 2500;

// What a material gives a draw: main colour, main texture and its placement, queue.
struct Surface {
  Color color = Color::white();
  TextureView texture;
  Vector2 scale{1, 1}, offset{0, 0};
  int queue = 2000;
};

Surface SurfaceOf(const Material* m, const Renderer& r) {
  Surface s;
  if (m) {
    if (m->HasProperty("_Color")) s.color = m->GetColor("_Color");
    s.texture = TextureView::OfObject(m->mainTexture());
    s.scale = m->mainTextureScale();
    s.offset = m->mainTextureOffset();
    s.queue = m->renderQueue();
  }
  if (r.HasPropertyBlock()) {
    MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    if (block.HasProperty("_Color")) s.color = block.GetColor("_Color");
    if (block.HasProperty("_MainTex"))
      s.texture = TextureView::OfObject(block.GetTexture("_MainTex"));
  }
  return s;
}

struct DrawItem {
  std::vector<RasterVertex> vertices;  // clip space
  std::vector<int> indices;
  RasterState state;
  int queue = 2000;
  int sortingOrder = 0;
  float depth = 0;  // along the view direction, for ordering
  size_t sequence = 0;
  bool transparent = false;
};

class SceneCollector {
 public:
  explicit SceneCollector(const RenderView& view) : view_(view) {
    // The scene's shaders bend the world as the curved-world controller says.
    if (const CurvedWorld* curved = CurvedWorld::Current()) {
      const WorldBend bend = curved->Bend();
      if (!bend.straight()) bend_ = bend;
    }
  }

  void Add(Renderer& r) {
    if (auto* mr = dynamic_cast<MeshRenderer*>(&r)) {
      MeshFilter* filter = mr->GetComponent<MeshFilter>();
      if (filter) AddMesh(r, filter->sharedMesh());
    } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
      AddMesh(r, skinned->sharedMesh());
    } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&r)) {
      AddSprite(*sprite);
    } else if (auto* line = dynamic_cast<LineRenderer*>(&r)) {
      AddLine(*line);
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(&r)) {
      AddTrail(*trail);
    }
  }

  void Draw(TriangleRasterizer& raster) {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.transparent != b.transparent) return !a.transparent;
      if (!a.transparent) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth < b.depth;  // near first: fewer pixels shaded twice
      }
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      if (a.queue != b.queue) return a.queue < b.queue;
      return a.depth > b.depth;
    });
    for (const DrawItem& item : items_) raster.DrawIndexed(item.state, item.vertices, item.indices);
  }

 private:
  DrawItem& NewItem(const Renderer& r, const Surface& s, bool transparent, TextureWrap wrap) {
    DrawItem& item = items_.emplace_back();
    item.sequence = items_.size();
    item.queue = s.queue;
    item.sortingOrder = r.sortingOrder;
    item.transparent = transparent;
    Vector3 center = r.bounds().center;
    item.depth = Vector3::Dot(center - view_.eye, view_.forward);
    RasterState& st = item.state;
    st.viewport = view_.viewport;
    st.texture = s.texture;
    st.wrap = wrap;
    st.depthTest = true;
    st.depthWrite = !transparent;
    st.blend = transparent ? BlendMode::Alpha : BlendMode::Opaque;
    return item;
  }

  RasterVertex ToClip(const Vector3& unbent, const Color& color, Vector2 uv) const {
    const Vector3 world = bend_ ? bend_->Position(unbent) : unbent;
    RasterVertex v;
    v.position = view_.worldToClip * Vector4(world.x, world.y, world.z, 1.0f);
    v.color = color;
    v.uv = uv;
    return v;
  }

  void AddMesh(Renderer& r, const Mesh* mesh) {
    if (!mesh || mesh->vertexCount() == 0) return;
    Matrix4x4 local = r.transform()->localToWorldMatrix();
    const auto& pos = mesh->vertices();
    const auto& uv = mesh->uv();
    const auto& colors = mesh->colors();
    const auto& normals = mesh->normals();
    const size_t n = pos.size();
    const bool lit = normals.size() == n;
    Color ambient = RenderSettings::ambientLight() * RenderSettings::ambientIntensity();
    // A light from above, slightly in front and to the right.
    const Vector3 toLight = Vector3(0.3f, 0.8f, -0.5f).normalized();
    std::vector<Material*> materials = r.sharedMaterials();
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
      const std::vector<int>& tris = mesh->GetTriangles(sub);
      if (tris.empty()) continue;
      Material* m = materials.empty()
                        ? nullptr
                        : materials[std::min(static_cast<size_t>(sub), materials.size() - 1)];
      Surface s = SurfaceOf(m, r);
      bool transparent = s.queue >= kTransparentQueue;
      DrawItem& item = NewItem(r, s, transparent, TextureWrap::Repeat);
      item.vertices.resize(n);
      for (size_t i = 0; i < n; ++i) {
        Color c = s.color;
        if (colors.size() == n) c = c * colors[i];
        if (lit) {
          Vector3 nw = local.MultiplyVector(normals[i]).normalized();
          float d = std::max(0.0f, Vector3::Dot(nw, toLight));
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
    s.texture = TextureView::Of(sprite->texture.get());
    Color color = r.color * s.color;
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
    Texture2D* tex = sprite->texture.get();
    float tw = tex && tex->width() > 0 ? static_cast<float>(tex->width()) : sprite->rect.width;
    float th = tex && tex->height() > 0 ? static_cast<float>(tex->height()) : sprite->rect.height;
    if (!(tw > 0) || !(th > 0)) return;
    DrawItem& item = NewItem(r, s, true, TextureWrap::Clamp);
    Matrix4x4 local = r.transform()->localToWorldMatrix();
    // Local units to texture UVs: the pivot sits at the local origin.
    auto uvOf = [&](Vector2 p) {
      float px = p.x * ppu + sprite->pivot.x * sprite->rect.width + sprite->rect.x;
      float py = p.y * ppu + sprite->pivot.y * sprite->rect.height + sprite->rect.y;
      return Vector2(px / tw, py / th);
    };
    std::vector<Vector2> points;
    std::vector<int> tris;
    if (!sprite->vertices.empty() && !sprite->triangles.empty()) {
      points = sprite->vertices;
      tris = sprite->triangles;
    } else {
      Bounds b = sprite->bounds();
      Vector3 mn = b.min(), mx = b.max();
      points = {Vector2(mn.x, mn.y), Vector2(mn.x, mx.y), Vector2(mx.x, mx.y), Vector2(mx.x, mn.y)};
      tris = {0, 1, 2, 2, 3, 0};
    }
    for (const Vector2& p : points) {
      Vector2 placed(r.flipX ? -p.x : p.x, r.flipY ? -p.y : p.y);
      item.vertices.push_back(
          ToClip(local.MultiplyPoint3x4(Vector3(placed.x, placed.y, 0)), color, uvOf(p)));
    }
    item.indices = std::move(tris);
  }

  // A camera-facing (or transform-plane) ribbon through `points`, widths and colours per point.
  void AddRibbon(Renderer& r, const std::vector<Vector3>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colors, const std::vector<float>& along, bool faceView,
                 Vector3 planeNormal) {
    const size_t n = points.size();
    if (n < 2) return;
    Surface s = SurfaceOf(r.sharedMaterial(), r);
    DrawItem& item = NewItem(r, s, true, TextureWrap::Repeat);
    for (size_t i = 0; i < n; ++i) {
      Vector3 prev = points[i == 0 ? 0 : i - 1], next = points[i + 1 < n ? i + 1 : n - 1];
      Vector3 tangent = (next - prev).normalized();
      Vector3 normal = planeNormal;
      if (faceView)
        normal = view_.orthographic ? -view_.forward : (view_.eye - points[i]).normalized();
      Vector3 side = Vector3::Cross(tangent, normal).normalized() * (widths[i] * 0.5f);
      Color c = colors[i] * s.color;
      item.vertices.push_back(ToClip(points[i] - side, c, Vector2(along[i], 0)));
      item.vertices.push_back(ToClip(points[i] + side, c, Vector2(along[i], 1)));
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
      int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
      item.indices.insert(item.indices.end(), {a, b, d, a, d, c});
    }
  }

  void AddLine(LineRenderer& r) {
    std::vector<Vector3> points;
    r.GetPositions(points);
    if (!r.useWorldSpace)
      for (Vector3& p : points) p = r.transform()->TransformPoint(p);
    if (r.loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
      along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    float total = along.back();
    std::vector<float> widths;
    std::vector<Color> colors;
    for (float& a : along) {
      a = total > 0 ? a / total : 0.0f;
      widths.push_back(r.WidthAt(a));
      colors.push_back(r.ColorAt(a));
    }
    AddRibbon(r, points, widths, colors, along, r.alignment == LineAlignment::View,
              r.transform()->forward());
  }

  void AddTrail(TrailRenderer& r) {
    std::vector<Vector3> points;
    r.GetPositions(points);
    const size_t n = points.size();
    if (n < 2) return;
    std::vector<float> along, widths;
    std::vector<Color> colors;
    // The newest point (last laid) is the trail's start.
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
      along.push_back(t);
      widths.push_back(r.WidthAt(t));
      colors.push_back(r.ColorAt(t));
    }
    AddRibbon(r, points, widths, colors, along, true, Vector3::forward());
  }

  const RenderView& view_;
  std::optional<WorldBend> bend_;
  std::vector<DrawItem> items_;
};

}  // namespace

void DrawSceneRenderers(const RenderView& view, TriangleRasterizer& raster) {
  World* world = World::CurrentOrNull();
  if (!world) return;
  SceneCollector collector(view);
  for (Renderer* r : world->FindObjectsOfType<Renderer>()) {
    if (!r->isActiveAndEnabled() || r->forceRenderingOff) continue;
    int layer = r->gameObject()->layer();
    if (layer < 0 || layer > 31 || (view.cullingMask & (1 << layer)) == 0) continue;
    collector.Add(*r);
  }
  collector.Draw(raster);
}

}  // namespace engine
