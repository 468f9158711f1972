#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/texture2d.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/graphics/mesh_button.h"
#include "ui/graphics/mesh_image.h"
#include "ui/graphics/mesh_mask.h"

namespace {
using engine::Vector2;

class MeshHitTest : public testing_support::EngineTest {
 protected:
  static engine::GameObject* NewUI(const char* name, Vector2 size, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::New(name);
    engine::RectTransform* rt = engine::EnsureRectTransform(go);
    if (parent) rt->SetParent(parent, false);
    rt->set_sizeDelta(size);
    return go;
  }
  // A triangle mask in its own space, 200 x 200.
  static MeshMask* TriangleMask(engine::GameObject* go) {
    auto* mask = go->AddComponent<MeshMask>();
    mask->vertices = {{-80, -80}, {0, 80}, {80, -80}};
    mask->triangles = {0, 1, 2};
    return mask;
  }
};

TEST_F(MeshHitTest, ButtonHitsOnlyInsideTheMaskPolygon) {
  engine::GameObject* maskObject = NewUI("Mask", {200, 200});
  engine::GameObject* button = NewUI("Button", {200, 200}, maskObject->transform());
  auto* image = button->AddComponent<engine::Image>();
  auto* hit = button->AddComponent<MeshButton>();
  MeshMask* mask = TriangleMask(maskObject);
  ASSERT_EQ(hit->mask.get(), mask);  // linked when the mask woke

  // Without a sprite every point counts.
  EXPECT_TRUE(hit->IsRaycastLocationValid({95, 95}, nullptr));
  image->set_sprite(world->CreateObject<engine::Sprite>());

  struct Case {
    Vector2 point;
    bool hit;
  } cases[] = {{{0, 0}, true}, {{0, 70}, true}, {{95, 95}, false}, {{-70, 60}, false}, {{0, -90}, false}};
  for (const Case& c : cases) EXPECT_EQ(hit->IsRaycastLocationValid(c.point, nullptr), c.hit) << c.point.x << "," << c.point.y;

  // The mask is carried into the button's space: moving the button moves the hit area with the mask.
  button->transform()->set_localPosition({50, 0, 0});
  EXPECT_TRUE(hit->IsRaycastLocationValid({0, 0}, nullptr));
  EXPECT_FALSE(hit->IsRaycastLocationValid({70, 60}, nullptr));

  mask->vertices.clear();  // an empty mask does not limit hits
  EXPECT_TRUE(hit->IsRaycastLocationValid({95, 95}, nullptr));
  hit->mask = nullptr;
  EXPECT_TRUE(hit->IsRaycastLocationValid({95, 95}, nullptr));
}

TEST_F(MeshHitTest, RawImageDrawsTheMaskWithItsUvRectOnlyWithATexture) {
  engine::GameObject* maskObject = NewUI("Mask", {200, 200});
  engine::GameObject* rawObject = NewUI("Raw", {100, 100}, maskObject->transform());
  auto* raw = rawObject->AddComponent<engine::RawImage>();
  auto* effect = rawObject->AddComponent<MeshRawImage>();
  MeshMask* mask = TriangleMask(maskObject);
  ASSERT_EQ(effect->mask.get(), nullptr);  // no UI image on the object: not linked
  effect->mask = mask;

  engine::VertexHelper vh;
  effect->ModifyMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 3);
  for (const engine::UIVertex& v : vh.vertices()) EXPECT_EQ(v.uv0, engine::Vector4(0, 0, 0, 0));  // no texture

  raw->set_texture(world->CreateObject<engine::Texture2D>());
  raw->set_uvRect(engine::Rect(0.5f, 0.25f, 0.5f, 0.5f));
  effect->ModifyMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 3);
  engine::UIVertex apex;
  vh.PopulateUIVertex(apex, 1);
  // Centre pivot: u = 0.5 + 0.5 * 0.5 + 0.5 / 100 * 0, v = 0.25 + 0.5 * 0.5 + 0.5 / 100 * 80.
  EXPECT_FLOAT_EQ(apex.uv0.x, 0.75f);
  EXPECT_FLOAT_EQ(apex.uv0.y, 0.9f);

  // Clipped to the raw image's own rect.
  effect->isRebuildMeshMask = true;
  effect->ModifyMesh(vh);
  ASSERT_GE(vh.currentVertCount(), 3);
  for (const engine::UIVertex& v : vh.vertices()) {
    EXPECT_LE(std::fabs(v.position.x), 50.001f);
    EXPECT_LE(std::fabs(v.position.y), 50.001f);
    EXPECT_GE(v.uv0.x, 0.5f - 1e-5f);
    EXPECT_LE(v.uv0.x, 1.0f + 1e-5f);
  }

  // A mask entirely outside the rect fails the clip and stays unclipped.
  mask->vertices = {{300, 300}, {320, 340}, {340, 300}};
  effect->ModifyMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 3);
  EXPECT_EQ(vh.indices(), (std::vector<int>{0, 1, 2}));

}

}  // namespace
