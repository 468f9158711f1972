/*
 * Converts points between world, viewport and screen space and keeps the camera registered while
 * it is enabled. World points pass through the view matrix, the projection and the divide by w to
 * viewport coordinates, and the pixel rect then maps those to pixels; the way back and the rays
 * undo these steps. Both matrices are built from the transform and fields on each call unless an
 * override is set, so the conversions follow changes without a refresh.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/app/screen.h"
#include "engine/core/fields.h"
#include "engine/render/camera_registry.h"
#include "engine/render/gui_pass.h"
#include "engine/render/render_texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Camera);

Camera* Camera::main() {
  // Walks the cameras in the order they were registered, so with several tagged ones the earliest
  // wins.
  for (Camera* c : CameraRegistry::Current().Enabled())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return CameraRegistry::Current().Enabled(); }
int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

void Camera::OnEnable() {
  CameraRegistry::Current().Add(this);
  // The debug GUI is drawn over camera output, so its pass runs once a camera exists.
  World::Current().System<GuiPass>();
}
void Camera::OnDisable() { CameraRegistry::Current().Remove(this); }

RenderTexture* Camera::targetTexture() const { return target_.get(); }
void Camera::set_targetTexture(RenderTexture* texture) { target_ = texture; }

Rect Camera::pixelRect() const {
  float w, h;
  if (RenderTexture* t = target_.get()) {
    w = static_cast<float>(t->width);
    h = static_cast<float>(t->height);
  } else {
    w = static_cast<float>(Screen::width());
    h = static_cast<float>(Screen::height());
  }
  // A rect of (0.5, 0, 0.5, 1) on an 800 by 600 target gives (400, 0, 400, 600).
  return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  // Zero or less means no override, which is how ResetAspect works.
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  // While an override is set, the field of view, clip planes and aspect have no effect on the
  // result.
  if (hasProjection_) return projection_;
  float a = aspect();
  if (orthographic) {
    // Half extents: size 5 at aspect 2 spans -10 to 10 across and -5 to 5 up.
    float h = orthographicSize, w = orthographicSize * a;
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

void Camera::set_projectionMatrix(const Matrix4x4& m) {
  projection_ = m;
  hasProjection_ = true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (hasView_) return view_;
  Transform* t = transform();
  // Scale is ignored: a camera's view does not stretch with its object.
  Matrix4x4 inverse = Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) *
                      Matrix4x4::Translate(-t->position());
  // Flips z because view space looks down -z: a point 5 ahead of the camera gets view z -5.
  return Matrix4x4::Scale(Vector3(1, 1, -1)) * inverse;
}

void Camera::set_worldToCameraMatrix(const Matrix4x4& m) {
  view_ = m;
  hasView_ = true;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
  float w = clip.w;
  // Points level with the camera have w near 0 in perspective; w is held at 1e-7 or more in size,
  // with its sign kept, so the divide does not hit zero.
  if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
  // Clip range -1..1 becomes 0..1, and the negated view z is the distance in front.
  return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  Matrix4x4 inverseProjection = projectionMatrix().inverse();
  float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  // The view-space line through the pixel, from the near to the far plane; pick the point at
  // the requested distance in front (works for both projections and custom matrices).
  Vector3 a = inverseProjection.MultiplyPoint(Vector3(nx, ny, -1.0f));
  Vector3 b = inverseProjection.MultiplyPoint(Vector3(nx, ny, 1.0f));
  float da = -a.z, db = -b.z;
  // t is where the wanted distance falls between the two plane depths: with da = 0.3 and db =
  // 1000, a viewport z of 0.3 gives t = 0, the near point. Equal depths would divide by zero, so t
  // is 0 there.
  float t = std::fabs(db - da) > 1e-12f ? (viewport.z - da) / (db - da) : 0.0f;
  Vector3 view = a + (b - a) * t;
  return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  // An empty rect divides by 1 instead of 0.
  float w = r.width != 0.0f ? r.width : 1.0f, h = r.height != 0.0f ? r.height : 1.0f;
  return Vector3((s.x - r.x) / w, (s.y - r.y) / h, s.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
  Vector3 farPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, farClipPlane));
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Quaternion Camera::cameraRotation() const { return transform()->rotation(); }

void Camera::Render() {
  ++renderCount_;
  // Depth and Nothing leave the texture as it is; without a target a render just counts.
  if (RenderTexture* t = target_.get())
    if (clearFlags == CameraClearFlags::SolidColor || clearFlags == CameraClearFlags::Skybox)
      t->set_contents(backgroundColor);
}

void Camera::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("orthographic", orthographic);
  v("fieldOfView", fieldOfView);
  v("orthographicSize", orthographicSize);
  v("nearClipPlane", nearClipPlane);
  v("farClipPlane", farClipPlane);
  v("depth", depth);
  v("cullingMask", cullingMask_);
  v("clearFlags", clearFlags);
  v("backgroundColor", backgroundColor);
  v("rect", rect);
  v("allowHDR", allowHDR);
  v("allowMSAA", allowMSAA);
  v("useOcclusionCulling", useOcclusionCulling);
  v("targetTexture", target_);
}

}  // namespace engine
