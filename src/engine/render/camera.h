#pragma once
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/canvas_camera.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
ENGINE_ENUM_NAMES(CameraClearFlags, {"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4});

// A view of the world: projection, view placement and the conversions between world, viewport
// (0..1 from the bottom left) and screen (pixels) coordinates. The camera looks along its
// transform's forward axis; a point's z in viewport and screen space is its distance in front.
// It is also what camera and world canvases of the UI project through.
class Camera : public Behaviour, public ICanvasCamera {
  ENGINE_OBJECT(Camera, Behaviour)

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();

  bool orthographic = false;
  float fieldOfView = 60.0f;  // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
  Rect rect{0, 0, 1, 1};  // normalised viewport on its target
  bool allowHDR = true;
  bool allowMSAA = true;
  bool useOcclusionCulling = true;

  // Layers drawn, one bit per layer.
  int cullingMask() const override { return cullingMask_; }
  void set_cullingMask(int mask) { cullingMask_ = mask; }

  RenderTexture* targetTexture() const;
  void set_targetTexture(RenderTexture* texture);

  // Width over height: the pixel rect's unless set.
  float aspect() const;
  void set_aspect(float a) { aspectOverride_ = a; }
  void ResetAspect() { aspectOverride_ = 0.0f; }
  // The camera's rect in pixels of its target (the screen or the target texture).
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4x4 projectionMatrix() const;
  void set_projectionMatrix(const Matrix4x4& m);
  void ResetProjectionMatrix() { hasProjection_ = false; }
  // World to camera space (camera space looks down -z).
  Matrix4x4 worldToCameraMatrix() const;
  void set_worldToCameraMatrix(const Matrix4x4& m);
  void ResetWorldToCameraMatrix() { hasView_ = false; }
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const override;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const override;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  // From the near plane through the point (z ignored).
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector2& screen) const override { return ScreenPointToRay(Vector3(screen)); }
  Quaternion cameraRotation() const override;

  // Headless a render clears the target texture to the background colour.
  void Render();
  int renderCount() const { return renderCount_; }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  int cullingMask_ = -1;
  Ref<RenderTexture> target_;
  float aspectOverride_ = 0.0f;
  bool hasProjection_ = false, hasView_ = false;
  Matrix4x4 projection_, view_;
  int renderCount_ = 0;
};

}  // namespace engine
