/*
 * Checks that GraphicColorAdd tints or swaps materials on a small tree of an image with a text
 * child, and can undo both. Add() in the fixture records the graphics with their original look;
 * Apply() works from that record and Reset() returns to it. A change made to a graphic later has
 * to be recorded with UpdateColor().
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "switches_fixture.h"
#include "ui/controls/graphic_color_add.h"

namespace uicontrols_test {
namespace {

class GraphicColorAddTest : public SwitchesTest {
 protected:
  void SetUp() override {
    SwitchesTest::SetUp();
    engine::GameObject* root = NewUI("tinted");
    image = root->AddComponent<engine::Image>();
    engine::GameObject* child = NewUI("label", root->transform());
    label = child->AddComponent<engine::Text>();
    label->set_color({1, 0.5f, 0, 1});
    child->SetActive(false);  // inactive graphics are taken too
    tint = root->AddComponent<GraphicColorAdd>();
    tint->Add();
  }
  engine::Image* image = nullptr;
  engine::Text* label = nullptr;
  GraphicColorAdd* tint = nullptr;
};

TEST_F(GraphicColorAddTest, ApplyTintsTheRecordedColoursAndResetPutsThemBack) {
  ASSERT_EQ(tint->graphics.size(), 2u);
  tint->color = {0.5f, 0.5f, 0.5f, 1};
  tint->Apply();
  tint->Apply();  // from the recorded colour, not compounding
  // White times 0.5 gives 0.5; a second Apply that compounded would give 0.25.
  EXPECT_EQ(image->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(label->color(), engine::Color(0.5f, 0.25f, 0, 1));
  tint->Reset();
  EXPECT_EQ(image->color(), engine::Color::white());
  EXPECT_EQ(label->color(), engine::Color(1, 0.5f, 0, 1));

  tint->color = {1, 1, 1, 0.5f};  // alpha multiplies too
  tint->Apply();
  EXPECT_EQ(image->color(), engine::Color(1, 1, 1, 0.5f));
}

TEST_F(GraphicColorAddTest, MaterialModeSwapsMaterialsAndBackWithoutTinting) {
  auto* own = world->CreateObject<engine::Material>();
  auto* replacement = world->CreateObject<engine::Material>();
  image->set_material(own);
  // The fixture recorded the image before it had this material, so it is recorded again for Reset
  // to restore.
  tint->UpdateColor();
  tint->SetMatValue = true;
  tint->replaceMaterial = replacement;
  // A visible tint is set on purpose, to show that material mode leaves the colours alone.
  tint->color = {0.5f, 0.5f, 0.5f, 1};
  tint->Apply();
  EXPECT_EQ(image->material(), replacement);
  EXPECT_EQ(label->material(), replacement);
  EXPECT_EQ(image->color(), engine::Color::white());
  tint->Reset();
  EXPECT_EQ(image->material(), own);
  EXPECT_EQ(label->material(), nullptr);
}

TEST_F(GraphicColorAddTest, GraphicsThatAreGoneAreSkipped) {
  engine::Object::DestroyImmediate(label->gameObject());
  tint->color = {0.5f, 0.5f, 0.5f, 1};
  tint->Apply();
  EXPECT_EQ(image->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  tint->Reset();
  // Reset comes first, so white is recorded again and not the tinted grey. Recording anew also
  // drops the destroyed label, leaving one entry of two.
  tint->UpdateColor();
  EXPECT_EQ(tint->graphicDic.size(), 1u);
  EXPECT_EQ(image->color(), engine::Color::white());
}

}  // namespace
}  // namespace uicontrols_test
