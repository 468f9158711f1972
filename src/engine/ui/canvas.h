#pragma once
#include "engine/core/enum_names.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas_camera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM_NAMES(RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1},
                  {"WorldSpace", 2});

// The root of a UI tree. A root screen-space canvas covers the screen: its rect is the screen
// size divided by the scale factor. Canvases are drawn (and ray-tested, last drawn first) by
// sorting order, then hierarchy order; overlay canvases come after camera ones.
class Canvas : public Behaviour {
  ENGINE_OBJECT(Canvas, Behaviour)

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

  RenderMode renderMode() const { return renderMode_; }
  void set_renderMode(RenderMode mode);
  // The camera component (it must implement ICanvasCamera) for camera and world canvases.
  Component* worldCameraComponent() const { return worldCamera_.get(); }
  ICanvasCamera* worldCamera() const;
  void set_worldCamera(Component* camera);
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void set_overrideSorting(bool v) { overrideSorting_ = v; }
  float planeDistance() const { return planeDistance_; }
  void set_planeDistance(float d);
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float s);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void set_referencePixelsPerUnit(float v);

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The nearest enabled canvas above this one.
  Canvas* parentCanvas() const;
  // The canvas whose sorting places this one: itself when root or overriding.
  Canvas* sortingCanvas() const;
  int effectiveSortingOrder() const;
  // Position in drawing order among the sorting canvases (0 first drawn), -1 when not drawn.
  int renderOrder() const;
  // False on the IgnoreDisplay layer, or when the camera's culling mask leaves the layer out.
  bool IsDisplayed() const;
  // The camera ray tests go through: none for overlay canvases.
  ICanvasCamera* eventCamera() const;
  RectTransform* rectTransform() const;

  // Lays the root canvas over the screen or in front of its camera.
  void UpdateRootRect();
  // Runs pending layout and graphic rebuilds now.
  static void ForceUpdateCanvases();

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Component> worldCamera_;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float planeDistance_ = 100.0f;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

// The nearest enabled canvas at or above `t`.
Canvas* FindCanvasAbove(const Transform* t);

}  // namespace engine
