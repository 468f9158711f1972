/*
 * Runs a UGUIUtil component in a stepped world and checks, through the captured log, which waiting
 * layout and graphic rebuilds it reports. Each test builds a small canvas, steps once to use up
 * the rebuilds that creation causes, adds the component, then changes elements and steps again.
 * Clearing the log between phases keeps earlier lines out of the later checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/vertical_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/framework/ugui_util.h"

namespace uifw_test {
namespace {

constexpr double kDt = 0.125;

class UGUIUtilTest : public testing_support::EngineTest {
 protected:
  // A null parent leaves the new rect without one. Callers get the rect and reach its object
  // through gameObject().
  engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::New(name);
    go->set_layer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    if (parent) rect->SetParent(parent, false);
    return rect;
  }
};

TEST_F(UGUIUtilTest, LogsWhatWaitsForARebuildEachFrame) {
  engine::GameObject* canvas = engine::GameObject::New("MainCanvas");
  canvas->set_layer(5);
  canvas->AddComponent<engine::Canvas>();
  auto* picture =
      MakeRect("Picture", canvas->transform())->gameObject()->AddComponent<engine::Image>();
  engine::RectTransform* list = MakeRect("List", canvas->transform());
  list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  MakeRect("Row", list);
  Step(1, kDt);  // the first rebuilds of what was just made

  engine::GameObject::New("Diagnostics")->AddComponent<UGUIUtil>();
  log->Clear();
  Step(1, kDt);
  // With nothing changed the component has to stay silent, so the reports checked below can only
  // come from the two edits.
  EXPECT_EQ(log->Count(engine::LogType::Info) + log->Count(engine::LogType::Error), 0);

  // The two edits go down different paths: the size change is reported as Info naming the list,
  // the colour change as Error naming both the graphic and its canvas.
  picture->set_color(engine::Color(1, 0, 0, 1));
  list->set_sizeDelta({300, 300});
  Step(1, kDt);
  EXPECT_TRUE(log->Contains(engine::LogType::Info, "m_LayoutRebuildQueue中List引起网格重建"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Picture引起MainCanvas网格重建"));

  // Once rebuilt, nothing is left to report.
  log->Clear();
  Step(1, kDt);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  EXPECT_FALSE(log->Contains("网格重建"));
}

TEST_F(UGUIUtilTest, DestroyedElementsAreSkipped) {
  engine::GameObject* canvas = engine::GameObject::New("MainCanvas");
  canvas->AddComponent<engine::Canvas>();
  auto* picture =
      MakeRect("Picture", canvas->transform())->gameObject()->AddComponent<engine::Image>();
  engine::RectTransform* list = MakeRect("List", canvas->transform());
  list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  Step(1, kDt);
  engine::GameObject::New("Diagnostics")->AddComponent<UGUIUtil>();
  picture->set_color(engine::Color(0, 1, 0, 1));
  list->set_sizeDelta({50, 50});
  // Both elements are changed first and destroyed before a frame runs, so the component's next
  // pass comes after they are gone.
  engine::Object::DestroyImmediate(picture->gameObject());
  engine::Object::DestroyImmediate(list->gameObject());
  log->Clear();
  Step(1, kDt);
  EXPECT_FALSE(log->Contains("网格重建"));
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace uifw_test
