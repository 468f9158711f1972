#pragma once
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/ui_vertex.h"

namespace engine {

// What a graphic hands to drawing: its mesh, a colour multiplier (cross-fades animate it),
// the clip rect of rect masks and whether the colour is written at all (hidden mask graphics).
class CanvasRenderer : public Component {
  ENGINE_OBJECT(CanvasRenderer, Component)

  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // Renderer alpha times the alpha of the canvas groups above.
  float GetInheritedAlpha() const;

  const UIMesh& mesh() const { return mesh_; }
  void SetMesh(UIMesh mesh) { mesh_ = std::move(mesh); }
  // The mesh to fill in place (a rebuild reuses its room).
  UIMesh& editableMesh() { return mesh_; }
  void Clear() { mesh_.Clear(); }

  bool cull() const { return cull_; }
  void set_cull(bool v) { cull_ = v; }
  bool hasRectClipping() const { return hasRectClipping_; }
  Rect clipRect() const { return clipRect_; }
  void EnableRectClipping(const Rect& r) {
    hasRectClipping_ = true;
    clipRect_ = r;
  }
  void DisableRectClipping() { hasRectClipping_ = false; }
  bool colorWrite() const { return colorWrite_; }
  void set_colorWrite(bool v) { colorWrite_ = v; }
  Ref<Object> material;

 private:
  Color color_ = Color::white();
  UIMesh mesh_;
  bool cull_ = false;
  bool hasRectClipping_ = false;
  Rect clipRect_;
  bool colorWrite_ = true;
};

}  // namespace engine
