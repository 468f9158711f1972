// The demo screen of the tests' content pack, driven headless: a scripted tap presses its button, a tap
// switches its toggle group, a scripted drag scrolls its list and a tween slides its panel in.
#include "engine/assets/resources.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/toggle.h"
#include "support/content_pack.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

class DemoScreenAssetTest : public UITest {
 protected:
  GameObject* screen = nullptr;
  void SetUp() override {
    UITest::SetUp();
    testing_support::UseTestContentPack();
    GameObject* tpl = Resources::Load<GameObject>("Demo/DemoScreen");
    ASSERT_NE(tpl, nullptr);
    screen = Instantiate(tpl);
    ASSERT_NE(screen, nullptr);
    Step();
  }
  template <class T>
  T* Find(std::string_view path) const {
    Transform* t = screen->transform()->Find(path);
    return t ? t->GetComponent<T>() : nullptr;
  }
};

TEST_F(DemoScreenAssetTest, TapsPressTheButtonAndSwitchTheToggles) {
  auto* button = Find<Button>("PlayButton");
  ASSERT_NE(button, nullptr);
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  Tap(CenterOf(button));
  EXPECT_EQ(clicks, 1);

  auto* first = Find<Toggle>("Toggles/Toggle0");
  auto* third = Find<Toggle>("Toggles/Toggle2");
  ASSERT_TRUE(first && third);
  EXPECT_TRUE(first->isOn());
  Tap(CenterOf(third));
  EXPECT_TRUE(third->isOn());
  EXPECT_FALSE(first->isOn());
  Tap(CenterOf(third));  // the group does not allow switching the last one off
  EXPECT_TRUE(third->isOn());
}

TEST_F(DemoScreenAssetTest, ADragScrollsTheListAndATweenSlidesThePanel) {
  auto* list = Find<ScrollRect>("List");
  ASSERT_NE(list, nullptr);
  auto* content = static_cast<RectTransform*>(screen->transform()->Find("List/Content"));
  float before = content->anchoredPosition().y;
  Vector2 start = CenterOf(list);
  Drag(start, start + Vector2(0, 500), 10);
  Step(30);
  EXPECT_GT(content->anchoredPosition().y, before + 100);
  EXPECT_LT(list->verticalNormalizedPosition(), 1.0f);

  auto* panel = static_cast<RectTransform*>(screen->transform()->Find("Panel"));
  Tweens::AnchorPos(panel, Vector2(0, -850), 0.5f);
  RunFor(0.25);
  EXPECT_GT(panel->anchoredPosition().x, -900.0f);
  EXPECT_LT(panel->anchoredPosition().x, 0.0f);
  RunFor(0.5);
  EXPECT_NEAR(panel->anchoredPosition().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace uitest
