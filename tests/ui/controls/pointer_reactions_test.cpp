/*
 * Calls the pointer handlers of two reaction components directly and reads the results from noted
 * events. UIPointerEvent passes a pointer action on to its listeners, but only while the button
 * beside it is interactable. UIPointerTween makes an HPlayTween play a tween group, forwards or
 * backwards, and the tweens' play events show which group ran.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/ui/widgets/button.h"
#include "ui/controls/ui_pointer_event.h"
#include "ui/controls/ui_pointer_tween.h"
#include "ui/tween/h_tween_event.h"
#include "ui/tween/h_tween_position.h"

namespace uicontrols_test {
namespace {

class PointerReactionsTest : public ControlsTest {};

TEST_F(PointerReactionsTest, PointerEventRaisesOnlyWhileUsable) {
  engine::GameObject* go = engine::GameObject::New("b");
  auto* button = go->AddComponent<engine::Button>();
  auto* reaction = go->AddComponent<UIPointerEvent>();
  reaction->onPointerDown.AddListener(Note("down"));
  reaction->onPointerClick.AddListener(Note("click"));
  reaction->OnPointerDown(tap);
  // Comes between the two calls, so the down is noted while the click is dropped.
  button->set_interactable(false);
  reaction->OnPointerClick(tap);
  EXPECT_EQ(Names(), std::vector<std::string>{"down"});
}

TEST_F(PointerReactionsTest, PointerTweenPlaysAChosenOrTheCurrentGroup) {
  engine::GameObject* go = engine::GameObject::New("b");
  for (int group : {0, 1}) {
    auto* member = go->AddComponent<HTweenEvent>();
    member->tweenGroup = group;
    member->onPlayForward.AddListener(Note("g" + std::to_string(group) + ">"));
    member->onPlayBackward.AddListener(Note("g" + std::to_string(group) + "<"));
  }
  auto* play = go->AddComponent<HPlayTween>();
  auto* reaction = go->AddComponent<UIPointerTween>();
  // Group 1 is chosen, but the tween is still null, so the first press plays nothing.
  reaction->onDown = PointerTweenElement{PointerTweenType::eTween, play, 1, nullptr, true};
  reaction->OnPointerDown(tap);  // a chosen group needs its tween set
  EXPECT_TRUE(calls.empty());
  reaction->onDown.tween = engine::GameObject::New("t")->AddComponent<HTweenPosition>();
  reaction->OnPointerDown(tap);
  // The element names group 0, yet this type ignores it: the player still holds group 1 from the
  // press, and the final false plays that group backwards, giving "g1<".
  reaction->onUp = PointerTweenElement{PointerTweenType::eTweenGrounp, play, 0, nullptr, false};
  reaction->OnPointerUp(tap);  // plays the group the player already has
  EXPECT_EQ(Names(), (std::vector<std::string>{"g1>", "g1<"}));
}

}  // namespace
}  // namespace uicontrols_test
