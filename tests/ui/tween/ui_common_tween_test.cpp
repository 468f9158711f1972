/*
 * Tests the open and close animation of a panel, which scales between 0.8 and 1 while fading a
 * canvas group. The fixture builds the animated object either below a view or on a given owner,
 * and sets the duration before the component wakes, because waking hands that duration to the
 * owner as its hide delay. The tests then call open and close by hand and read scale and alpha
 * between frames.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "tween_fixture.h"
#include "ui/framework/child_panel_base.h"
#include "ui/framework/ui_widget_base.h"
#include "ui/framework/view_base.h"
#include "ui/tween/ui_common_tween.h"

namespace uitween_test {
namespace {

class UICommonTweenTest : public TweenTest {
 protected:
  // A view with the animated object below it.
  UICommonTween* UnderView(float duration) {
    view = Make<H_UIFramework::ViewBase>("view");
    engine::GameObject* body = engine::GameObject::New("body");
    body->transform()->SetParent(view->transform(), false);
    return AddTween(body, duration);
  }
  UICommonTween* AddTween(engine::GameObject* on, float duration) {
    group = on->AddComponent<engine::CanvasGroup>();
    // Waking must wait until the duration is set, since the owners' hide delays are written from
    // it. The canvas group is added first, so it is already there when the tween wakes.
    on->SetActive(false);
    auto* tween = on->AddComponent<UICommonTween>();
    tween->duration = duration;
    on->SetActive(true);
    return tween;
  }
  static float Scale(const UICommonTween* t) { return t->transform()->localScale().x; }
  H_UIFramework::ViewBase* view = nullptr;
  // Points to the group made by the latest AddTween call, so a further call replaces it.
  engine::CanvasGroup* group = nullptr;
};

TEST_F(UICommonTweenTest, SetsTheHideDelayOfItsOwner) {
  UnderView(0.45f);
  EXPECT_FLOAT_EQ(view->delayHideUITime, 0.45f);

  engine::GameObject* panelObject = engine::GameObject::New("panel");
  panelObject->transform()->SetParent(view->transform(), false);
  auto* panel = panelObject->AddComponent<H_UIFramework::ChildPanelBase>();
  AddTween(panelObject, 0.6f);
  EXPECT_FLOAT_EQ(panel->delayHideTime, 0.6f);
  // The panel lies below the view, so its tween raises the view's delay from 0.45 to 0.6 as well
  // as setting the panel's own.
  EXPECT_FLOAT_EQ(view->delayHideUITime, 0.6f);  // the enclosing view waits too

  engine::GameObject* widgetObject = engine::GameObject::New("widget");
  auto* widget = widgetObject->AddComponent<UIWidgetBase>();
  AddTween(widgetObject, 0.2f);
  EXPECT_FLOAT_EQ(widget->delayHideUITime, 0.2f);
  EXPECT_FLOAT_EQ(view->delayHideUITime, 0.6f);  // not below this view
}

TEST_F(UICommonTweenTest, OpenScalesAndFadesInOverTheDuration) {
  UICommonTween* tween = UnderView(0.5f);
  tween->OnOpen();
  // No frame has run yet: opening puts the object into its closed look at once and animates from
  // there.
  EXPECT_FLOAT_EQ(Scale(tween), 0.8f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  // Five frames, one more than the 0.5 s duration needs, so the end values have been reached.
  Seconds(0.625);
  EXPECT_FLOAT_EQ(Scale(tween), 1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  tween->OnClose();
  Seconds(0.625);
  EXPECT_FLOAT_EQ(Scale(tween), 0.8f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(UICommonTweenTest, OpenDuringTheCloseStopsItAndStartsClosed) {
  UICommonTween* tween = UnderView(0.5f);
  engine::GameObject* maskObject = engine::GameObject::New("mask");
  tween->maskCanvasGroup = maskObject->AddComponent<engine::CanvasGroup>();
  tween->OnClose();
  // The close is only half done here. Opening drops its tweens and jumps to the closed values
  // instead of carrying on from the halfway ones.
  Seconds(0.25);
  tween->OnOpen();
  EXPECT_EQ(tween->closeAlphaTween, nullptr);
  EXPECT_EQ(tween->closeMaskAlphaTween, nullptr);
  EXPECT_FLOAT_EQ(Scale(tween), 0.8f);
  EXPECT_FLOAT_EQ(tween->maskCanvasGroup->alpha(), 0);
  Seconds(0.625);
  EXPECT_FLOAT_EQ(tween->maskCanvasGroup->alpha(), 1);  // the close fade no longer pulls it down
}

TEST_F(UICommonTweenTest, RunsOnUnscaledTime) {
  UICommonTween* tween = UnderView(0.25f);
  // With the scale at 0, a tween on scaled time would never leave alpha 0.
  engine::Time::set_timeScale(0);
  tween->OnOpen();
  Seconds(0.5);
  engine::Time::set_timeScale(1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

}  // namespace
}  // namespace uitween_test
