/*
 * Checks the widget that keeps one HP bar over each target object. Bars are made by a direct
 * AddList or by the "AddM" message, are stored by the target's instance ID in barDic with the same
 * IDs in instanceIDList, and follow their targets frame by frame. They leave through ClearItem,
 * when the target is destroyed, or when the screen is hidden. Positions are compared with the
 * camera's screen point divided by a scale factor, which a table of reference and screen sizes
 * exercises.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "overlays_fixture.h"
#include "support/journal.h"
#include "ui/framework/ui_manager.h"
#include "ui/overlays/m_hp_bar.h"
#include "ui/overlays/ui_hp_bar_group_widget.h"
#include "ui/overlays/ui_hp_bar_screen.h"

namespace overlays_test {

// A bar that notes its Clear.
class ProbeHpBar : public UI_HpBar_BarBase {
  // Records the ID the bar was bound to, so a test can tell which bars were cleared and not just
  // how many.
  ENGINE_OBJECT(overlays_test::ProbeHpBar, UI_HpBar_BarBase)
  void Clear() override { testing_support::Note("bar.clear:" + std::to_string(InstanceID)); }
};
ENGINE_REGISTER(ProbeHpBar);

namespace {

using engine::LogType;
using engine::Vector2;
using engine::Vector3;

class HpBarTest : public OverlaysTest {
 protected:
  void SetUp() override {
    OverlaysTest::SetUp();
    // The camera has to exist before OpenGroup, since the group picks up its camera when it
    // initialises.
    engine::GameObject* eye = engine::GameObject::New("Main Camera");
    eye->set_tag("MainCamera");
    eye->transform()->set_position(Vector3(0, 0, -10));
    camera = eye->AddComponent<engine::Camera>();
    // The orthographic size is half the view height, so 1920 world units span the screen from
    // bottom to top.
    camera->orthographic = true;
    camera->orthographicSize = 960;
  }
  UI_HpBarGroupWidget* OpenGroup() {
    auto* view = Open<UI_HpBarView>("UI_HpBar");
    // Null when the view did not open or holds no widget of this type, so callers assert on the
    // result before they use it.
    return view ? dynamic_cast<UI_HpBarGroupWidget*>(view->GetWidget("HpBarGroup")) : nullptr;
  }
  static engine::GameObject* Target(const char* name, Vector3 at) {
    engine::GameObject* go = engine::GameObject::New(name);
    go->transform()->set_position(at);
    return go;
  }
  static UI_HpBar_BarBase* BarOf(UI_HpBarGroupWidget* group, engine::GameObject* target) {
    // Needs a group whose barDic has a value, as it is after opening. A target without a bar gives
    // null and adds no entry.
    auto it = group->barDic->find(target->GetInstanceID());
    return it == group->barDic->end() ? nullptr : it->second.get();
  }
  // Where a bar over `target` belongs at scale factor `s`.
  Vector2 Expected(engine::GameObject* target, const UI_HpBar_BarBase& bar, float s) const {
    // The bar's offset is in world units and is added before the projection; the scale then turns
    // pixels into canvas units. A screen x of 600 at s = 1.5 gives 400.
    Vector3 screen = camera->WorldToScreenPoint(target->transform()->position() + bar.offset);
    return Vector2(screen.x / s, screen.y / s);
  }
  // A bar template made in code, outside the content.
  static engine::GameObject* ProbeTemplate() {
    engine::GameObject* go = engine::GameObject::New("ProbeBar");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<ProbeHpBar>();
    return go;
  }

  engine::Camera* camera = nullptr;
};

void ExpectAt(const UI_HpBar_BarBase* bar, Vector2 expected) {
  // A failed ASSERT leaves this helper only; the calling test carries on.
  ASSERT_TRUE(bar && bar->thisRect);
  EXPECT_NEAR(bar->thisRect->anchoredPosition().x, expected.x, 1e-3);
  EXPECT_NEAR(bar->thisRect->anchoredPosition().y, expected.y, 1e-3);
}

TEST_F(HpBarTest, OneBarPerTargetPlacedInTheFrameItIsMadeAndFollowingIt) {
  UI_HpBarGroupWidget* group = OpenGroup();
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(group->barDic.has_value());
  engine::GameObject* target = Target("Enemy", Vector3(100, 200, 0));
  group->AddList(target);
  // The second call for the same target must add neither a bar nor a second ID to the list.
  group->AddList(target);
  EXPECT_EQ(group->barDic->size(), 1u);
  EXPECT_EQ(group->instanceIDList, std::vector<int>{target->GetInstanceID()});
  auto* bar = dynamic_cast<MHpBar*>(BarOf(group, target));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform()->parent(), group->transform());
  EXPECT_EQ(bar->InstanceID, target->GetInstanceID());
  EXPECT_EQ(bar->group.get(), group);
  // AddList places the bar itself, so a new bar does not spend its first frame at the template's
  // position.
  ExpectAt(bar, Expected(target, *bar, group->ScaleFactor()));  // before any frame

  // The move alone does not shift the bar; the position is worked out again during the frame that
  // follows.
  target->transform()->set_position(Vector3(-300, -50, 0));
  Frames(1);
  ExpectAt(bar, Expected(target, *bar, group->ScaleFactor()));

  bar->UpdateValue(7);
  EXPECT_EQ(bar->level->text(), "$7");
}

TEST_F(HpBarTest, InitReadsTheRootsScalingTheScreenAndTheCamera) {
  UI_HpBarGroupWidget* group = OpenGroup();
  ASSERT_NE(group, nullptr);
  // Compared with the live root canvas and not with fixed numbers, so the test holds if the
  // content's reference size changes.
  auto* scaler = UIManager::GetRootCanvas()->GetComponent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(group->resolutionX, scaler->referenceResolution().x);
  EXPECT_EQ(group->resolutionY, scaler->referenceResolution().y);
  EXPECT_EQ(group->matchWidthOrHeight, scaler->matchWidthOrHeight());
  EXPECT_EQ(group->Screen_width, engine::Screen::width());
  EXPECT_EQ(group->Screen_height, engine::Screen::height());
  EXPECT_EQ(group->mainCamera.get(), camera);
}

TEST_F(HpBarTest, ABarWhoseTargetIsGoneLeavesAtTheNextLatePhase) {
  UI_HpBarGroupWidget* group = OpenGroup();
  ASSERT_NE(group, nullptr);
  engine::GameObject* a = Target("A", Vector3(0, 0, 0));
  engine::GameObject* b = Target("B", Vector3(50, 0, 0));
  // The IDs are taken now because object a is destroyed below and its entry can then be looked up
  // by number alone.
  const int idA = a->GetInstanceID(), idB = b->GetInstanceID();
  group->AddList(a);
  group->AddList(b);
  // These references turn false once the bar is destroyed, which lets the test watch the bars
  // after they have left barDic.
  engine::Ref<UI_HpBar_BarBase> barA = BarOf(group, a), barB = BarOf(group, b);

  engine::Object::DestroyImmediate(a);
  // Destroying the target does not touch the group; the stale entry stays until the group's own
  // update finds the target gone.
  EXPECT_EQ(group->barDic->size(), 2u);
  Frames(1);
  EXPECT_EQ(group->barDic->count(idA), 0u);
  EXPECT_EQ(group->instanceIDList, std::vector<int>{idB});
  EXPECT_FALSE(barA);
  EXPECT_TRUE(barB);

  group->ClearItem(idA);  // no longer there: nothing happens
  group->ClearItem(12345);
  EXPECT_EQ(group->barDic->size(), 1u);
  // The entry and the ID go at once, while the bar object is checked a frame later, when its
  // destruction has taken effect.
  group->ClearItem(idB);
  EXPECT_TRUE(group->barDic->empty());
  EXPECT_TRUE(group->instanceIDList.empty());
  Frames(1);
  EXPECT_FALSE(barB);
}

TEST_F(HpBarTest, DeactivatingTheGroupClearsAndDestroysEveryBar) {
  UI_HpBarGroupWidget* group = OpenGroup();
  ASSERT_NE(group, nullptr);
  // Set before the first AddList so that the bars are copies of the probe, whose Clear leaves a
  // note.
  group->barPrefab = ProbeTemplate();
  std::vector<engine::Ref<UI_HpBar_BarBase>> bars;
  std::vector<std::string> cleared;
  for (const char* name : {"A", "B", "C"}) {
    engine::GameObject* t = Target(name, Vector3(0, 0, 0));
    group->AddList(t);
    bars.emplace_back(BarOf(group, t));
    cleared.push_back("bar.clear:" + std::to_string(t->GetInstanceID()));
  }
  // The first bar leaves early, so its note is taken off the expected list and hiding the screen
  // should clear just the other two.
  group->ClearItem(bars[0]->InstanceID);  // this path does not call the bar's Clear
  cleared.erase(cleared.begin());
  EXPECT_TRUE(Noted("bar.clear").empty());

  UIHelper::HideView("UI_HpBar");
  EXPECT_FALSE(group->isActive);
  std::vector<std::string> seen = Noted("bar.clear");
  // Both lists are sorted because the order in which the group clears its bars is not part of what
  // is tested.
  std::sort(seen.begin(), seen.end());
  std::sort(cleared.begin(), cleared.end());
  EXPECT_EQ(seen, cleared);
  EXPECT_TRUE(group->barDic->empty());
  EXPECT_TRUE(group->instanceIDList.empty());
  Frames(1);
  for (const auto& bar : bars) EXPECT_FALSE(bar);
}

struct ScaleCase {
  const char* name;
  // A match of 0 uses the width ratio alone, 1 the height ratio alone, and values between blend
  // the two.
  float refX, refY, match;
  int screenW, screenH;
  float s;
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class HpBarScaleTest : public HpBarTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(HpBarScaleTest, BarsArePlacedAtTheScreenPointOverALinearlyBlendedScale) {
  const ScaleCase& c = GetParam();
  UI_HpBarGroupWidget* group = OpenGroup();
  ASSERT_NE(group, nullptr);
  // These overwrite what the group read at initialisation, so they must come after OpenGroup. They
  // must also come before AddList, which already places the bar with them.
  group->resolutionX = c.refX;
  group->resolutionY = c.refY;
  group->matchWidthOrHeight = c.match;
  group->Screen_width = c.screenW;
  group->Screen_height = c.screenH;
  EXPECT_FLOAT_EQ(group->ScaleFactor(), c.s);

  engine::GameObject* target = Target("T", Vector3(120, -240, 0));
  group->AddList(target);
  UI_HpBar_BarBase* bar = BarOf(group, target);
  // The camera still projects to the real screen; the invented sizes change only the divisor s.
  ExpectAt(bar, Expected(target, *bar, c.s));
  EXPECT_TRUE(std::isfinite(bar->thisRect->anchoredPosition().x));
}

// WideBlended has ratios 2160 / 1080 = 2 and 1920 / 1920 = 1, so a match of 0.5 gives 2 * 0.5 + 1
// * 0.5 = 1.5. An axis without a reference size counts as ratio 1, which is why NoReferenceHeight
// also gives 1.5. NoScreen would blend to 0, a divisor that cannot be used, so the factor falls
// back to 1.
INSTANTIATE_TEST_SUITE_P(
    Scales, HpBarScaleTest,
    ::testing::Values(ScaleCase{"Reference", 1080, 1920, 0.5f, 1080, 1920, 1},
                      // Twice as wide: the linear blend gives 1.5 where a logarithmic one
                      // would give 1.414.
                      ScaleCase{"WideBlended", 1080, 1920, 0.5f, 2160, 1920, 1.5f},
                      ScaleCase{"WideByWidth", 1080, 1920, 0, 2160, 1920, 2},
                      ScaleCase{"WideByHeight", 1080, 1920, 1, 2160, 1920, 1},
                      // No reference size: unscaled, not a division by zero.
                      ScaleCase{"NoReference", 0, 0, 0.5f, 2160, 1920, 1},
                      ScaleCase{"NoReferenceHeight", 1080, 0, 0.5f, 2160, 1920, 1.5f},
                      ScaleCase{"NoScreen", 1080, 1920, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HpBarTest, ARootWithoutAReferenceSizeIsReportedAtInit) {
  // Changed before the group opens, because the scaler is read during its initialisation.
  UIManager::GetRootCanvas()->GetComponent<engine::CanvasScaler>()->set_referenceResolution(
      Vector2(0, 0));
  ASSERT_NE(OpenGroup(), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Error, "no usable reference resolution"));
}

// Packs the values as the message body: a shared list of untyped entries that the receiver must
// cast back, which is why the exact type of each entry matters.
MVC::Interfaces::NotificationParameter Args(std::vector<std::any> values) {
  return std::make_shared<std::vector<std::any>>(std::move(values));
}

TEST_F(HpBarTest, AddMNamesTheGroupAndTheTarget) {
  UI_HpBarGroupWidget* group = OpenGroup();
  ASSERT_NE(group, nullptr);
  engine::GameObject* target = Target("T", Vector3(0, 0, 0));
  // The target may travel as a raw pointer or as an engine reference. Both messages name the same
  // object, so the second adds no bar.
  UIHelper::SendMVCMsg_M("AddM", Args({std::string("HpBarGroup"), target}));
  UIHelper::SendMVCMsg_M(
      "AddM", Args({std::string("HpBarGroup"), engine::Ref<engine::GameObject>(target)}));
  EXPECT_EQ(group->barDic->size(), 1u);
  EXPECT_NE(BarOf(group, target), nullptr);

  struct Bad {
    MVC::Interfaces::NotificationParameter args;
    const char* error;
  };
  // In turn: an unknown group, a list that is too short, no list at all, a second entry that is
  // not an object, and a first entry that is not a string. None of them may add a bar, which the
  // count after the loop confirms.
  for (const Bad& bad :
       {Bad{Args({std::string("Nope"), target}), "no HP bar group named Nope"},
        Bad{Args({std::string("HpBarGroup")}), "expected [widget name, target object]"},
        Bad{nullptr, "expected [widget name, target object]"},
        Bad{Args({std::string("HpBarGroup"), 42}), "no live scene object"},
        Bad{Args({7, target}), "not a widget name"}}) {
    UIHelper::SendMVCMsg_M("AddM", bad.args);
    EXPECT_TRUE(log->Contains(LogType::Error, bad.error)) << bad.error;
  }
  EXPECT_EQ(group->barDic->size(), 1u);
}

}  // namespace
}  // namespace overlays_test
