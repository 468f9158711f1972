/*
 * Checks the camera's geometry and how cameras and renderers are picked. Points are sent to the
 * screen and back, rays are compared with the camera's axes, and the view's edges are worked out
 * from orthographic size, field of view and aspect. The remaining tests cover which camera counts
 * as main and when a renderer is visible. Cameras come from one helper, and tests that loop over
 * poses destroy theirs before the next.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/math/math_test_util.h"
#include "engine/render/geometry_utility.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using mathtest::Near;

class CameraTest : public testing_support::EngineTest {
 protected:
  // The object gets the MainCamera tag, so what is made here is a candidate for Camera::main.
  Camera* MakeCamera(Vector3 position, Vector3 euler, bool ortho = false) {
    GameObject* go = GameObject::New("Cam");
    go->set_tag("MainCamera");
    go->transform()->SetPositionAndRotation(position, Quaternion::Euler(euler));
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = ortho;
    return cam;
  }
};

// Covers straight and turned cameras in both projections, since a mistake in the rotation order
// would not show with a camera that looks straight ahead.
TEST_F(CameraTest, WorldScreenAndViewportRoundTrips) {
  struct Case {
    bool ortho;
    Vector3 position, euler;
  };
  const Case cases[] = {
      {false, {0, 0, -10}, {0, 0, 0}},
      {false, {3, 5, -2}, {20, -35, 10}},
      {true, {0, 2, -10}, {0, 0, 0}},
      {true, {-4, 1, 6}, {10, 160, 0}},
  };
  const Vector3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-3, 4, 8}};
  for (const Case& c : cases) {
    Camera* cam = MakeCamera(c.position, c.euler, c.ortho);
    for (Vector3 p : points) {
      // The z has to travel with x and y: a screen position alone fits a whole line of world
      // points, and the depth picks one.
      Vector3 s = cam->WorldToScreenPoint(p);
      EXPECT_TRUE(Near(cam->ScreenToWorldPoint(s), p, 2e-3f)) << "ortho " << c.ortho << " point " << p;
      Vector3 v = cam->WorldToViewportPoint(p);
      EXPECT_TRUE(Near(cam->ViewportToWorldPoint(v), p, 2e-3f));
      // z is the distance in front of the camera along its forward axis.
      Transform* t = cam->transform();
      EXPECT_NEAR(s.z, Vector3::Dot(p - t->position(), t->forward()), 1e-3f);
    }
    // Removed at once so that cameras from earlier cases do not pile up.
    Object::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, RayThroughScreenCentreIsTheForwardAxis) {
  const Vector3 rotations[] = {{0, 0, 0}, {30, 45, 0}, {-80, 200, 15}};
  for (bool ortho : {false, true}) {
    for (Vector3 euler : rotations) {
      Camera* cam = MakeCamera({1, 2, 3}, euler, ortho);
      Transform* t = cam->transform();
      Ray ray = cam->ScreenPointToRay(Vector3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0));
      EXPECT_TRUE(Near(ray.direction, t->forward())) << euler;
      // The ray starts on the near plane, not at the camera's own position.
      EXPECT_TRUE(Near(ray.origin, t->position() + t->forward() * cam->nearClipPlane, 1e-3f));
      // Off-centre rays of a perspective camera spread out; orthographic ones stay parallel.
      Ray corner = cam->ScreenPointToRay(Vector3(0, 0, 0));
      // The expected result is the projection itself: a corner ray matches the forward axis
      // exactly when the camera is orthographic.
      EXPECT_EQ(Near(corner.direction, t->forward(), 1e-3f), static_cast<bool>(ortho));
      Object::DestroyImmediate(cam->gameObject());
    }
  }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
  // The fixture's screen is upright, 1080 by 1920, so the view is 0.5625 times as wide as it is
  // tall.
  EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
  for (float size : {1.0f, 5.0f, 12.5f}) {
    cam->orthographicSize = size;
    float halfWidth = size * cam->aspect();
    // For size 5 the half width is 2.8125, and that point lands on the top right corner of the
    // viewport. The 10 is the depth from the camera at z -10.
    EXPECT_TRUE(Near(cam->WorldToViewportPoint({halfWidth, size, 0}), {1, 1, 10}, 1e-4f));
    EXPECT_TRUE(Near(cam->WorldToViewportPoint({-halfWidth, -size, 0}), {0, 0, 10}, 1e-4f));
    // Depth does not change the size of things.
    EXPECT_TRUE(Near(cam->WorldToViewportPoint({0, size, 90}), {0.5f, 1, 100}, 1e-4f));
  }
  // The aspect follows the screen unless set.
  Screen::SetResolution(1920, 1080);
  EXPECT_NEAR(cam->aspect(), 1920.0f / 1080.0f, 1e-6f);
  cam->set_aspect(2.0f);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  // Without this, the 2.0 set by hand would hide whether the texture's 256 / 128 is used, as both
  // give the same aspect.
  cam->ResetAspect();
  // A target texture gives the camera its pixel size.
  auto* rt = world->CreateObject<RenderTexture>(256, 128);
  cam->set_targetTexture(rt);
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(CameraTest, PerspectiveFieldOfViewSpansTheViewportHeight) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90.0f;  // at distance d the view is 2d tall
  // Half of 90 degrees has a tangent of 1, so at distance 4 the upper edge is 4 above the axis,
  // and at distance 2 the lower edge is 2 below it.
  EXPECT_TRUE(Near(cam->WorldToViewportPoint({0, 4, 4}), {0.5f, 1, 4}, 1e-4f));
  EXPECT_TRUE(Near(cam->WorldToViewportPoint({0, -2, 2}), {0.5f, 0, 2}, 1e-4f));
  // A point behind the camera has a negative depth.
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* untagged = GameObject::New("Other");
  untagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera({}, {});
  Camera* second = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), first);
  // The untagged camera counts here although it is passed over as main.
  EXPECT_EQ(Camera::allCamerasCount(), 3);
  first->set_enabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  // An inactive object rules its camera out just as disabling does. The untagged camera is still
  // on but is no substitute.
  EXPECT_EQ(Camera::main(), nullptr);
  first->set_enabled(true);
  EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, RendererVisibilityFollowsTheViewAndCullingMask) {
  // Looks along +z from z -10, straight at the triangle in the plane z 0.
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  auto* mesh = world->CreateObject<Mesh>();
  mesh->set_vertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}});
  mesh->set_triangles({0, 1, 2});
  GameObject* go = GameObject::NewWith<MeshFilter, MeshRenderer>("Thing");
  go->GetComponent<MeshFilter>()->set_sharedMesh(mesh);
  auto* r = go->GetComponent<MeshRenderer>();
  struct Case {
    Vector3 position;
    int layer;
    bool visible;
  };
  // The last case repeats the first position on layer 8, so the layer alone makes the difference.
  const Case cases[] = {
      {{0, 0, 0}, 0, true},       // in front
      {{0, 0, -20}, 0, false},    // behind
      {{50, 0, 0}, 0, false},     // far off to the side
      {{0, 0, 2000}, 0, false},   // past the far plane
      {{0, 0, 0}, 8, false},      // a layer the camera does not draw
  };
  // Clears bit 8 and leaves the other layers on, among them layer 0 of the other cases.
  cam->set_cullingMask(~(1 << 8));
  for (const Case& c : cases) {
    go->transform()->set_position(c.position);
    go->set_layer(c.layer);
    // No frame runs between the move and the question, so visibility has to follow the current
    // transform and layer.
    EXPECT_EQ(r->isVisible(), c.visible) << c.position << " layer " << c.layer;
  }
  // Back to the state that was visible in the first case, so the false below can come from the
  // disabled renderer alone.
  go->set_layer(0);
  go->transform()->set_position({0, 0, 0});
  r->set_enabled(false);
  EXPECT_FALSE(r->isVisible());
}

}  // namespace
}  // namespace engine
