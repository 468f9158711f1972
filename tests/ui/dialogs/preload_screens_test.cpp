/*
 * Runs two start-up screens frame by frame: a sequence of logos that fade along a curve, and a
 * progress text fed by the UI manager's update event. Each is made from its template, driven
 * through its own calls and checked by its alpha, its text or the time at which it reports its
 * end. Frames have the fixed length kDt, so the expected times are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs_fixture.h"
#include "engine/ui/canvas_group.h"
#include "framework/resources/instance_helper.h"
#include "ui/dialogs/preload_ui_extract.h"
#include "ui/dialogs/preload_ui_logo.h"
#include "ui/framework/ui_manager.h"

namespace dialogs_test {
namespace {

using UIManager = H_UIFramework::UIManager;

class PreLoadScreensTest : public uifw_test::UIFrameworkTest {};

float AlphaOf(const PreLoad_UI_Logo* logo, size_t i) { return logo->logos[i]->alpha(); }

TEST_F(PreLoadScreensTest, LogosFollowTheCurveInTurnAndFinishOnceAfterTheirTimes) {
  auto* logo =
      InstanceHelper::InstantiateGameObjSync<PreLoad_UI_Logo>("UI/PreLoad/PreLoad_UI_Logo");
  ASSERT_NE(logo, nullptr);
  ASSERT_EQ(logo->logos.size(), 3u);
  // At 0.125 s a frame, 2 s is 16 frames per logo, which is where the two runs of 8 in the loop
  // below come from.
  ASSERT_FLOAT_EQ(logo->singleLogoTime, 2.0f);
  std::vector<double> finishedAt;
  double elapsed = 0;
  logo->onShowLogoFinish.AddListener([&] { finishedAt.push_back(elapsed); });
  // The curve is read at the share of the logo's time that has passed: 8 frames are 1 s of 2 s, so
  // 0.5.
  const float peak = logo->animationCurve.Evaluate(0.5f);
  ASSERT_GT(peak, logo->animationCurve.Evaluate(0.0f));  // the committed curve rises, then falls
  ASSERT_GT(peak, logo->animationCurve.Evaluate(1.0f));
  logo->logos[2]->set_alpha(0.42f);  // as the scene left it

  Frames(4);
  EXPECT_FLOAT_EQ(AlphaOf(logo, 2), 0.42f);  // not started: nothing moves
  logo->StartLogo();
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      elapsed += kDt;  // the time at the end of the frame about to run
      Frames(1);
    }
  };
  for (size_t shown = 0; shown < 3; ++shown) {
    run(8);  // halfway through this logo
    EXPECT_FLOAT_EQ(AlphaOf(logo, shown), peak) << "logo " << shown;
    // The third logo keeps its marker value until its own turn, which shows that waiting logos are
    // not written to.
    if (shown < 2) {
      EXPECT_FLOAT_EQ(AlphaOf(logo, 2), 0.42f) << "a logo not reached moved";
    }
    run(8);
    EXPECT_FLOAT_EQ(AlphaOf(logo, shown), 0.0f) << "logo " << shown;
  }
  // Three logos of 2 s each. Sums of 0.125 are exact in binary, so comparing doubles for equality
  // works here.
  EXPECT_EQ(finishedAt, std::vector<double>{6.0});
  EXPECT_FALSE(logo->start);
  // Five more seconds without a restart must not report the end again.
  run(40);
  EXPECT_EQ(finishedAt.size(), 1u);

  // Started again: from the first logo, and one more finish.
  logo->StartLogo();
  run(1);
  // One frame into a 2 s logo is 0.125 / 2 = 0.0625 on the curve.
  EXPECT_FLOAT_EQ(AlphaOf(logo, 0), logo->animationCurve.Evaluate(kDt / 2.0f));
  run(47);
  // The second end falls at 6 s, plus 5 s idle, plus 48 frames or 6 s: 17 s.
  EXPECT_EQ(finishedAt, (std::vector<double>{6.0, 6.0 + 40 * kDt + 6.0}));
}

TEST_F(PreLoadScreensTest, TheProgressTextShowsTheMainTextOnlyWhileItLives) {
  // The listener count before the screen exists; destroying the screen must bring it back to this.
  const size_t before = UIManager::OnPropressUpdate().size();
  auto* extract =
      InstanceHelper::InstantiateGameObjSync<PreLoad_UI_Extract>("UI/PreLoad/PreLoad_UI_Extract");
  ASSERT_NE(extract, nullptr);
  EXPECT_EQ(PreLoad_UI_Extract::Instance(), extract);
  ASSERT_NE(extract->propressText.get(), nullptr);
  engine::CanvasGroup* group = extract->GetComponent<engine::CanvasGroup>();
  const float alpha = group->alpha();

  UIManager::UpdatePropress("Loading songs", "", 0.5f, true, 1);
  Frames(4);
  EXPECT_EQ(extract->propressText->text(), "Loading songs");
  // A progress update changes the text and leaves the visibility alone.
  EXPECT_FLOAT_EQ(group->alpha(), alpha);

  extract->HideView();
  Frames(4);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  extract->ShowView();
  Frames(4);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

  engine::Object::DestroyImmediate(extract->gameObject());
  EXPECT_EQ(UIManager::OnPropressUpdate().size(), before);
  UIManager::UpdatePropress("after", "", 1, false, 0);  // reaches nothing that is gone
}

}  // namespace
}  // namespace dialogs_test
