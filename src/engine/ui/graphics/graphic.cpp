/*
 * Keeps a graphic's mesh, material and renderer colour up to date. Setters raise dirty flags and
 * register with the CanvasUpdateRegistry; Rebuild later does the flagged work in the PreRender
 * step. Geometry is built in buffers borrowed from MeshBuildRoom, passed through the mesh
 * modifiers and copied to the CanvasRenderer. Cross-fades change the renderer's colour instead and
 * need no rebuild: CrossFadeColor fills tween_ and GraphicTweenRunner advances it.
 */
#include "engine/ui/graphics/graphic.h"

#include <deque>
#include <vector>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/graphics/graphic_tween_runner.h"
#include "engine/ui/graphics/mesh_modifier.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(Graphic);

namespace {
bool Exactly(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Kept room for building meshes, so a graphic rebuilt every frame allocates nothing. One level
// per build in progress, as building one mesh may rebuild another.
class MeshBuildRoom : public WorldSystem {
 public:
  struct Level {
    VertexHelper vertices;
    std::vector<Ref<Component>> modifiers;
  };
  class Lease {
   public:
    // Takes the level at the current depth, adding one only when builds nest deeper than before: a
    // build started inside another gets level 1 while level 0 stays in use. Leases must therefore
    // end in reverse order, as scoped locals do.
    explicit Lease(MeshBuildRoom& room) : room_(room) {
      if (room_.depth_ == room_.levels_.size()) room_.levels_.emplace_back();
      level_ = &room_.levels_[room_.depth_++];
      level_->vertices.Clear();
      level_->modifiers.clear();
    }
    ~Lease() {
      level_->modifiers.clear();
      --room_.depth_;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Level& operator*() const { return *level_; }

   private:
    MeshBuildRoom& room_;
    Level* level_;
  };

 private:
  std::deque<Level> levels_;  // stable places while deeper levels are added
  size_t depth_ = 0;
};
}  // namespace

void Graphic::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("color", color_);
  v("raycastTarget", raycastTarget_);
  v("material", material_);
}

void Graphic::Awake() {
  EnsureRectTransform(gameObject());
  gameObject()->GetOrAddComponent<CanvasRenderer>();
}

void Graphic::OnEnable() { SetAllDirty(); }

// Drops the queued rebuild, the running fade and the drawn mesh; OnEnable raises the flags again.
// The layout is marked through LayoutRebuilder directly, since SetLayoutDirty does nothing for a
// graphic that is not active and enabled.
void Graphic::OnDisable() {
  CanvasUpdateRegistry::Get().UnregisterForGraphicRebuild(this);
  GraphicTweenRunner::Get().Remove(this);
  tween_.active = false;
  if (CanvasRenderer* cr = canvasRenderer()) cr->Clear();
  verticesDirty_ = materialDirty_ = false;
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::OnDestroy() { CanvasUpdateRegistry::Get().UnregisterForRebuild(this); }

void Graphic::OnRectTransformDimensionsChange() {
  if (!gameObject()->activeInHierarchy()) return;
  SetVerticesDirty();
  // A size change made by the layout pass itself must not queue another layout.
  if (!CanvasUpdateRegistry::Get().IsRebuildingLayout()) SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() {
  if (isActiveAndEnabled()) SetAllDirty();
}

// The colour is baked into the vertices, so the mesh is rebuilt; layout and material are
// unaffected.
void Graphic::set_color(const Color& c) {
  if (Exactly(c, color_)) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::set_material(Object* m) {
  if (material_.get() == m) return;
  material_ = m;
  SetMaterialDirty();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
Canvas* Graphic::canvas() const { return FindCanvasAbove(transform()); }
CanvasRenderer* Graphic::canvasRenderer() const { return GetComponent<CanvasRenderer>(); }

const UIMesh& Graphic::mesh() const {
  static const UIMesh kEmpty;
  CanvasRenderer* cr = canvasRenderer();
  return cr ? cr->mesh() : kEmpty;
}

Rect Graphic::GetPixelAdjustedRect() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect();
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
  if (!isActiveAndEnabled()) return;
  verticesDirty_ = true;
  CanvasUpdateRegistry::Get().RegisterForGraphicRebuild(this);
}

void Graphic::SetMaterialDirty() {
  if (!isActiveAndEnabled()) return;
  materialDirty_ = true;
  CanvasUpdateRegistry::Get().RegisterForGraphicRebuild(this);
}

void Graphic::SetLayoutDirty() {
  if (!isActiveAndEnabled()) return;
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

Transform* Graphic::elementTransform() const { return transform(); }

void Graphic::Rebuild(CanvasUpdate executing) {
  if (executing != CanvasUpdate::PreRender || !isActiveAndEnabled()) return;
  if (verticesDirty_) {
    UpdateGeometry();
    verticesDirty_ = false;
  }
  if (materialDirty_) {
    UpdateMaterial();
    materialDirty_ = false;
  }
}

void Graphic::UpdateGeometry() {
  CanvasRenderer* cr = canvasRenderer();
  if (!cr || !rectTransform()) return;
  MeshBuildRoom::Lease lease(World::Current().System<MeshBuildRoom>());
  VertexHelper& vh = (*lease).vertices;
  std::vector<Ref<Component>>& modifiers = (*lease).modifiers;
  OnPopulateMesh(vh);
  // Collected first, because a modifier may add or remove components while it runs, which would
  // upset a loop over the live list.
  for (auto& c : gameObject()->components())
    if (dynamic_cast<IMeshModifier*>(c.get())) modifiers.emplace_back(c.get());
  for (auto& ref : modifiers) {
    Component* c = ref.get();
    // An earlier modifier may have destroyed or disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* m = dynamic_cast<IMeshModifier*>(c);
    World::SafeCall(c, "ModifyMesh", [m, &vh] { m->ModifyMesh(vh); });
  }
  // Copied into the renderer's own mesh, whose room is reused too.
  vh.FillMesh(cr->editableMesh());
}

// Indices count from the vertices already present, so quads can be appended: with 4 vertices in
// place the triangles are 4, 5, 6 and 6, 7, 4. Corners run from lower left through upper left and
// upper right to lower right.
void Graphic::AddQuad(VertexHelper& vh, const Rect& r) const {
  Color32 c = vertexColor();
  int start = vh.currentVertCount();
  vh.AddVert(Vector3(r.xMin(), r.yMin()), c, Vector4(0, 0));
  vh.AddVert(Vector3(r.xMin(), r.yMax()), c, Vector4(0, 1));
  vh.AddVert(Vector3(r.xMax(), r.yMax()), c, Vector4(1, 1));
  vh.AddVert(Vector3(r.xMax(), r.yMin()), c, Vector4(1, 0));
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  AddQuad(vh, GetPixelAdjustedRect());
}

bool Graphic::Raycast(Vector2 sp, const ICanvasCamera* cam) const {
  if (!isActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  for (const Transform* t = transform(); t; t = t->parent()) {
    bool continueUp = true;
    for (auto& c : t->gameObject()->components()) {
      // The remaining components on this object are still tested; only the walk to the parent
      // stops.
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->overrideSorting()) continueUp = false;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
      if (!filter || c->IsDestroyed() || !c->IsEnabledSelf()) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
        // Groups above one that ignores its parents no longer count.
        if (ignoreParentGroups) continue;
        // Set after the check above, so this group itself still has its say.
        if (group->ignoreParentGroups()) ignoreParentGroups = true;
      }
      if (!filter->IsRaycastLocationValid(sp, cam)) return false;
    }
    if (!continueUp) break;
  }
  return true;
}

// Starts from the colour shown now, so a new call takes over from a fade in progress without a
// jump. The goal keeps the channels the mode leaves out: fading only alpha to 0 from (1, 0, 0, 1)
// gives (1, 0, 0, 0).
void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha, bool useRGB) {
  CanvasRenderer* cr = canvasRenderer();
  if (!cr || (!useRGB && !useAlpha)) return;
  ColorTween::Mode mode = useRGB && useAlpha ? ColorTween::Mode::All
                          : useRGB           ? ColorTween::Mode::RGB
                                             : ColorTween::Mode::Alpha;
  Color current = cr->GetColor();
  Color goal = ColorTween::Apply(current, target, mode);
  // Already there: clearing the flag also stops a fade heading elsewhere, and the runner drops the
  // graphic on its next pass.
  if (Exactly(current, goal)) {
    tween_.active = false;
    return;
  }
  // The runner would drop a fade on an inactive graphic, so the goal is set at once.
  if (duration <= 0 || !isActiveAndEnabled()) {
    tween_.active = false;
    cr->SetColor(goal);
    return;
  }
  tween_.start = current;
  tween_.target = target;
  tween_.duration = duration;
  tween_.elapsed = 0;
  tween_.ignoreTimeScale = ignoreTimeScale;
  tween_.mode = mode;
  tween_.active = true;
  GraphicTweenRunner::Get().Add(this);
}

// The white has no effect, as the Alpha mode takes only the alpha channel from the target.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

}  // namespace engine
