#pragma once
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas_camera.h"
#include "engine/ui/canvas_element.h"
#include "engine/ui/graphics/color_tween.h"
#include "engine/ui/graphics/vertex_helper.h"

namespace engine {

class Canvas;
class CanvasRenderer;
class RectTransform;

// Something drawn on a canvas. Dirty flags queue a rebuild for this frame's canvas update;
// the rebuild fills a VertexHelper through OnPopulateMesh, lets the mesh modifiers on the
// object edit it in component order, and hands the mesh to the CanvasRenderer.
class Graphic : public Behaviour, public ICanvasElement {
  ENGINE_OBJECT(Graphic, Behaviour)

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformParentChanged() override;

  // Never clamped: values above 1 survive for effects that want them.
  Color color() const { return color_; }
  void set_color(const Color& c);
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool v) { raycastTarget_ = v; }
  Object* material() const { return material_.get(); }
  void set_material(Object* m);

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  CanvasRenderer* canvasRenderer() const;
  // The mesh from the last rebuild.
  const UIMesh& mesh() const;
  virtual Rect GetPixelAdjustedRect() const;
  // Colour of the vertices: graphic colour (the renderer colour multiplies when drawn).
  Color32 vertexColor() const { return Color32(color_); }

  virtual void SetAllDirty();
  virtual void SetVerticesDirty();
  virtual void SetMaterialDirty();
  virtual void SetLayoutDirty();
  bool verticesDirty() const { return verticesDirty_; }
  bool materialDirty() const { return materialDirty_; }

  void Rebuild(CanvasUpdate executing) override;
  Transform* elementTransform() const override;
  bool IsElementDestroyed() const override { return IsDestroyed(); }

  // True when the ray at the screen point passes every raycast filter on this object and its
  // parents (masks, canvas groups, custom filters) up to a canvas that overrides sorting.
  virtual bool Raycast(Vector2 screenPoint, const ICanvasCamera* eventCamera) const;

  // Fades the renderer colour (not `color`) to `target` over `duration` seconds, advanced each
  // frame; unscaled time when ignoreTimeScale. A zero duration applies at once.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                      bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  bool isCrossFading() const { return tween_.active; }

 protected:
  virtual void OnPopulateMesh(VertexHelper& vh);
  virtual void UpdateGeometry();
  virtual void UpdateMaterial() {}
  // Quad of `r` with UVs 0..1 in the graphic colour.
  void AddQuad(VertexHelper& vh, const Rect& r) const;

  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Ref<Object> material_;

 private:
  friend class GraphicTweenRunner;
  bool verticesDirty_ = false;
  bool materialDirty_ = false;
  ColorTween tween_;
};

}  // namespace engine
