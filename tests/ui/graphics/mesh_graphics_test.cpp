/*
 * Checks the vertices and indices that the custom UI graphics write into a VertexHelper, by
 * calling their mesh methods directly instead of drawing a frame. The tests build objects of known
 * size, so the expected numbers can be worked out by hand. They cover the frame of UI_Flow, an
 * image shaped by a parent mask, and the placing of characters in vertical text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/graphics/mesh_image.h"
#include "ui/graphics/mesh_mask.h"
#include "ui/graphics/ui_flow.h"
#include "ui/graphics/v_text.h"

namespace {
using engine::Vector2;

class MeshGraphicsTest : public testing_support::EngineTest {
 protected:
  static engine::GameObject* NewUI(const char* name, Vector2 size) {
    engine::GameObject* go = engine::GameObject::New(name);
    engine::EnsureRectTransform(go)->set_sizeDelta(size);
    return go;
  }
};

TEST_F(MeshGraphicsTest, FlowFrameRunsItsTextureCoordinateAroundThePerimeter) {
  auto* flow = NewUI("Flow", {100, 50})->AddComponent<UI_Flow>();
  engine::VertexHelper vh;
  flow->UpdatePoint(vh);
  // Four quads, one for each side: 4 x 4 vertices and 4 x 6 indices.
  ASSERT_EQ(vh.currentVertCount(), 16);
  EXPECT_EQ(vh.currentIndexCount(), 24);
  engine::UIVertex topLeft, bottomLeft, bottomRightInner;
  vh.PopulateUIVertex(topLeft, 0);
  vh.PopulateUIVertex(bottomLeft, 3);
  vh.PopulateUIVertex(bottomRightInner, 6);
  EXPECT_EQ(topLeft.position, engine::Vector3(-50, 25, 0));
  // The perimeter is 2 x (100 + 50) = 300. The top left corner lies at 150 / 300 = 0.5, and 50
  // down the left side gives 200 / 300 = 2/3.
  EXPECT_FLOAT_EQ(topLeft.uv0.x, 0.5f);
  EXPECT_FLOAT_EQ(bottomLeft.uv0.x, 2.0f / 3.0f);
  // The outer corner is (50, -25), so the frame is 10 thick on both axes.
  EXPECT_EQ(bottomRightInner.position, engine::Vector3(40, -15, 0));
  EXPECT_EQ(bottomRightInner.uv0.y, 0);

  auto* empty = NewUI("Empty", {0, 0})->AddComponent<UI_Flow>();
  // The helper still holds the 16 vertices from above, so 0 also shows that it was cleared.
  empty->UpdatePoint(vh);
  EXPECT_EQ(vh.currentVertCount(), 0);  // no perimeter, no division by it
}

TEST_F(MeshGraphicsTest, MaskedImageDrawsTheMaskPolygonOrNothing) {
  engine::GameObject* maskObject = NewUI("Mask", {200, 200});
  engine::GameObject* imageObject = NewUI("Image", {100, 100});
  imageObject->transform()->SetParent(maskObject->transform(), false);
  imageObject->AddComponent<engine::Image>();
  auto* effect = imageObject->AddComponent<MeshImage>();

  engine::VertexHelper vh;
  // A vertex put in beforehand, so that an empty result proves it was removed.
  vh.AddVert({0, 0, 0}, engine::Color32(255, 255, 255, 255), {0, 0, 0, 0});
  effect->ModifyMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 0);  // no mask: nothing drawn

  auto* mask = maskObject->AddComponent<MeshMask>();  // links the image's effect when it wakes
  // The triangle reaches 80 from the centre, past the image's edge at 50, so the clipping below
  // has something to cut.
  mask->vertices = {{-80, -80}, {0, 80}, {80, -80}};
  mask->triangles = {0, 1, 2};
  ASSERT_EQ(effect->mask.get(), mask);
  effect->ModifyMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 3);
  EXPECT_EQ(vh.indices(), (std::vector<int>{0, 1, 2}));

  // Clipped to the image's 100 x 100 rect and triangulated again.
  effect->isRebuildMeshMask = true;
  effect->ModifyMesh(vh);
  ASSERT_GE(vh.currentVertCount(), 3);
  for (const engine::UIVertex& v : vh.vertices()) {
    EXPECT_LE(std::fabs(v.position.x), 50.001f);
    EXPECT_LE(std::fabs(v.position.y), 50.001f);
  }
  // A polygon of n corners splits into n - 2 triangles. This triangle cut at 50 has six corners,
  // which makes 4 triangles and 12 indices.
  EXPECT_EQ(vh.currentIndexCount(), 3 * (vh.currentVertCount() - 2));

  // A mask index past its vertices draws nothing instead of reading past them.
  effect->isRebuildMeshMask = false;
  mask->triangles = {0, 1, 7};
  effect->ModifyMesh(vh);
  EXPECT_EQ(vh.currentIndexCount(), 0);
}

TEST_F(MeshGraphicsTest, VerticalTextSkipsCharactersWithoutAQuad) {
  auto* text = NewUI("Text", {200, 300})->AddComponent<VText>();
  text->set_fontSize(30);
  engine::VertexHelper vh;
  // Four vertices make one quad, the one for character 0.
  for (int i = 0; i < 4; ++i) vh.AddVert({static_cast<float>(i), 0, 0}, engine::Color32(0, 0, 0, 255), {0, 0, 0, 0});
  text->xOffset = 85;
  text->yOffset = 135;
  text->lineSpace = text->textSpace = 30;
  text->modifyText(vh, 1, 0, 0);  // only one quad: character 1 has none
  engine::UIVertex v;
  vh.PopulateUIVertex(v, 0);
  EXPECT_EQ(v.position.x, 0);
  text->modifyText(vh, 0, 1, 1);  // second column, second place
  vh.PopulateUIVertex(v, 0);
  vh.PopulateUIVertex(v, 2);
  engine::UIVertex first;
  vh.PopulateUIVertex(first, 0);
  // Vertices 0 and 2 are opposite corners, so their mean is the character's centre: one step of 30
  // from each offset gives 85 - 30 = 55 and 135 - 30 = 105.
  EXPECT_FLOAT_EQ((first.position.x + v.position.x) / 2, 55);
  EXPECT_FLOAT_EQ((first.position.y + v.position.y) / 2, 105);
}

}  // namespace
