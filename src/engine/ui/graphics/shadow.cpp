/*
 * Rebuilds a mesh with tinted, shifted copies placed before the original, so the original is drawn
 * on top. Property setters call Refresh() to have the mesh built again, and ModifyMesh() leaves it
 * alone while the effect is inactive.
 */
#include "engine/ui/graphics/shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"

namespace engine {

ENGINE_REGISTER(Shadow);

namespace {
constexpr float kMaxDistance = 600.0f;
}

void Shadow::Fields(FieldVisitor& v) {
  BaseMeshEffect::Fields(v);
  v("effectColor", effectColor_);
  v("effectDistance", effectDistance_);
  v("useGraphicAlpha", useGraphicAlpha_);
}

void Shadow::set_effectColor(const Color& c) {
  effectColor_ = c;
  Refresh();
}
void Shadow::set_effectDistance(Vector2 d) {
  // Each axis is clamped alone: (900, -50) becomes (600, -50).
  d.x = std::clamp(d.x, -kMaxDistance, kMaxDistance);
  d.y = std::clamp(d.y, -kMaxDistance, kMaxDistance);
  effectDistance_ = d;
  Refresh();
}
void Shadow::set_useGraphicAlpha(bool v) {
  useGraphicAlpha_ = v;
  Refresh();
}

void Shadow::AddCopies(VertexHelper& vh, const std::vector<Vector2>& offsets) const {
  // These refer to the helper's own lists, so the result is built aside and handed over only at
  // the end.
  const std::vector<UIVertex>& src = vh.vertices();
  const std::vector<int>& srcIdx = vh.indices();
  int n = static_cast<int>(src.size());
  std::vector<UIVertex> verts;
  std::vector<int> indices;
  verts.reserve(src.size() * (offsets.size() + 1));
  Color32 base(effectColor_);
  for (size_t k = 0; k < offsets.size(); ++k) {
    for (const UIVertex& v : src) {
      UIVertex s = v;
      s.position.x += offsets[k].x;
      s.position.y += offsets[k].y;
      s.color = base;
      if (useGraphicAlpha_)
        s.color.a = static_cast<uint8_t>(std::lround(base.a * v.color.a / 255.0f));
      verts.push_back(s);
    }
    for (int i : srcIdx) indices.push_back(i + static_cast<int>(k) * n);
  }
  // Copy k starts at vertex k * n; with four offsets on a quad the original starts at 16 of 20.
  int originalStart = static_cast<int>(offsets.size()) * n;
  verts.insert(verts.end(), src.begin(), src.end());
  for (int i : srcIdx) indices.push_back(i + originalStart);
  vh.SetContents(std::move(verts), std::move(indices));
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  AddCopies(vh, {effectDistance()});
}

}  // namespace engine
