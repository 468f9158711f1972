/*
 * Checks that a helper placed beside a widget plays tween group 0 when the widget opens and group
 * 1 when it closes, and that destroying the helper ends this link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"
#include "ui/framework/ui_widget_base.h"
#include "ui/tween/h_tween_event.h"
#include "ui/tween/h_tween_ui_helper.h"

namespace uitween_test {
namespace {

class HTweenUIHelperTest : public TweenTest {};

TEST_F(HTweenUIHelperTest, OwnerOpenPlaysGroupZeroAndCloseGroupOne) {
  engine::GameObject* go = engine::GameObject::New("widget");
  auto* widget = go->AddComponent<UIWidgetBase>();
  std::vector<std::string> calls;
  for (int group : {0, 1}) {
    auto* member = go->AddComponent<HTweenEvent>();
    member->tweenGroup = group;
    member->onPlayForward.AddListener([&calls, group] { calls.push_back("g" + std::to_string(group)); });
  }
  // While the object is inactive neither new component wakes, so the helper can find the player on
  // activation even though the player is added after it.
  go->SetActive(false);
  auto* helper = go->AddComponent<HTweenUIHelper>();
  go->AddComponent<HPlayTween>();
  go->SetActive(true);
  ASSERT_NE(helper->playTween.get(), nullptr);
  widget->OnActiveWidget();
  widget->OnDeactivateWidget();
  EXPECT_EQ(calls, (std::vector<std::string>{"g0", "g1"}));

  engine::Object::DestroyImmediate(helper);  // leaves the widget's tables
  widget->OnActiveWidget();
  // A helper still registered would have added another "g0" and made this three.
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace uitween_test
