/*
 * Checks how a UI root chooses its scaling and how full-screen rects fit themselves to that root,
 * across several screen shapes. Each test sets the screen size first, then builds a root canvas,
 * adds the component under test and advances a frame so that the canvas and the fitters can take
 * effect. The order matters, because the root reads the screen once, when it wakes. Bad sizes and
 * missing components are expected to be logged while the rects or the scaler settings stay usable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/app_state.h"
#include "engine/app/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/framework/full_area.h"
#include "ui/framework/full_area_image.h"
#include "ui/framework/ui_root.h"

namespace uifw_test {
namespace {

using engine::Vector2;

// An exact binary fraction, so repeated steps add up without rounding.
constexpr double kDt = 0.125;

// A root canvas at the screen's size with a 1080 x 1920 scaler; the fitting components are
// added by the tests, so they wake on the screen each test sets.
class RootFittingTest : public testing_support::EngineTest {
 protected:
  // The scaler of the newest root replaces the one in the member, so checks through scaler always
  // concern the last canvas built.
  engine::GameObject* MakeRootCanvas(Vector2 reference = {1080, 1920}) {
    engine::GameObject* go = engine::GameObject::New("UI_Root");
    go->set_layer(5);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>();
    scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->set_uiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution(reference);
    scaler->set_matchWidthOrHeight(0.25f);  // none of the fitted values
    return go;
  }
  // A rect somewhere under `parent`, placed away from the root's centre.
  engine::RectTransform* MakeChild(const std::string& name, engine::Transform* parent) {
    // Corner anchors, an offset and a tiny size make sure that a fitter has to correct all three
    // before the rect can cover the root.
    engine::GameObject* go = engine::GameObject::New(name);
    go->set_layer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetParent(parent, false);
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({0, 0});
    rect->set_anchoredPosition({70, 40});
    rect->set_sizeDelta({10, 10});
    return rect;
  }
  static engine::RectTransform* RectOf(engine::GameObject* go) {
    // Gives null when the object has a plain transform instead of a rect.
    return dynamic_cast<engine::RectTransform*>(go->transform());
  }
  // Allows 0.01 on each axis for float scaling, and prints both vectors when they differ by more.
  static ::testing::AssertionResult Near(Vector2 a, Vector2 b) {
    if (std::fabs(a.x - b.x) <= 0.01f && std::fabs(a.y - b.y) <= 0.01f)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
  }

  engine::CanvasScaler* scaler = nullptr;
};

// The ratio compared is height over width, 1920 / 1080 = 1.778 for the reference. 1850 / 1080 =
// 1.713 is close enough to keep 0.5, while 1800 / 1080 = 1.667 is not. At the far ends, 2400 /
// 1080 = 2.222 gives 0 and 2048 / 1536 = 1.333 gives 1.
TEST_F(RootFittingTest, MatchFollowsTheScreenRatioAgainstTheReference) {
  struct Case {
    int width, height;
    float match;
  };
  const Case cases[] = {
      {1080, 1920, 0.5f},  // the reference ratio itself
      {1080, 1850, 0.5f},  // 0.065 below it
      {1080, 1800, 1.0f},  // 0.111 below: wider, scale with the height
      {1080, 2400, 0.0f},  // taller: scale with the width
      {1536, 2048, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Must come before the root is added, since the match is chosen when it wakes.
    engine::Screen::SetResolution(c.width, c.height);
    engine::GameObject* root = MakeRootCanvas();
    root->AddComponent<UIRoot_>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
    // The scaler resizes the root canvas during the step, and its size is meaningful only after
    // that.
    Step(1, kDt);
    // What the root keeps of the reference: its width, its height, or its area in between.
    const Vector2 size = RectOf(root)->sizeDelta();
    // Matching the width keeps 1080 units across, and matching the height keeps 1920: a 1536 by
    // 2048 screen scales by 1.0667 and the root becomes 1440 by 1920. At 0.5 the scale is the
    // geometric mean of both factors, so the area is what stays: 1080 by 1850 gives about 1100 by
    // 1885.
    if (c.match == 0.0f) {
      EXPECT_NEAR(size.x, 1080, 0.05f);
    } else if (c.match == 1.0f) {
      EXPECT_NEAR(size.y, 1920, 0.05f);
    } else {
      EXPECT_NEAR(size.x * size.y / (1080 * 1920), 1, 1e-4);
    }
    engine::Object::DestroyImmediate(root);
  }
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(RootFittingTest, MatchIsComputedOnceWhenTheRootWakes) {
  engine::Screen::SetResolution(1080, 2400);
  MakeRootCanvas()->AddComponent<UIRoot_>();
  // This screen would call for a match of 1, so the 0 found after two more steps proves that the
  // first choice was kept.
  engine::Screen::SetResolution(1536, 2048);
  Step(2, kDt);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.0f);
}

// A width of 0 on either side would be a divisor in the ratio. The root must then leave the
// scaler's own 0.25 alone and name itself in the error.
TEST_F(RootFittingTest, UnusableSizesKeepTheScalersMatchAndAreLogged) {
  struct Case {
    const char* what;
    Vector2 reference;
    int screenWidth;
  };
  const Case cases[] = {
      {"reference width 0", {0, 1920}, 1080},
      {"screen width 0", {1080, 1920}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the error of the first one cannot satisfy the check of the second.
    log->Clear();
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject* root = MakeRootCanvas(c.reference);
    engine::App().screenWidth = c.screenWidth;  // a device report the setter would refuse
    root->AddComponent<UIRoot_>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.25f);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "_UIRoot on UI_Root"));
    // Puts a usable width back before the root is destroyed and the next case begins.
    engine::App().screenWidth = 1080;
    engine::Object::DestroyImmediate(root);
  }
}

// The missing scaler leaves the pointer null and is reported; the component itself is still added.
TEST_F(RootFittingTest, RootWithoutScalerLogsAndLeavesTheCanvasAlone) {
  engine::GameObject* go = engine::GameObject::New("Bare");
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Canvas>();
  UIRoot_* root = go->AddComponent<UIRoot_>();
  EXPECT_EQ(root->scaler.get(), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "has no CanvasScaler"));
}

// Puts the panel two levels down, inside a small holder away from the centre, so filling the
// parent instead of the root would be noticed at once.
TEST_F(RootFittingTest, FullAreaCoversTheRootWhateverItsParent) {
  engine::Screen::SetResolution(1080, 2400);
  engine::GameObject* root = MakeRootCanvas();
  root->AddComponent<UIRoot_>();
  // Lets the canvas reach its final 1080 by 2400 before anything is fitted to it. The match is 0
  // and the scale 1 on this screen.
  Step(1, kDt);
  engine::RectTransform* holder = MakeChild("Holder", root->transform());
  holder->set_localScale({1, 1, 1});
  engine::RectTransform* panel = MakeChild("Panel", holder);
  panel->gameObject()->AddComponent<FullArea>();
  Step(1, kDt);
  engine::RectTransform* rootRect = RectOf(root);
  // With both anchors on one point, sizeDelta is the full size of the panel and can be compared
  // directly with the root's.
  EXPECT_EQ(panel->anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(panel->anchorMax(), Vector2(0.5f, 0.5f));
  EXPECT_TRUE(Near(panel->sizeDelta(), rootRect->sizeDelta()));
  EXPECT_TRUE(Near(panel->sizeDelta(), {1080, 2400}));
  // Sizes alone would also agree for a panel that sits in the wrong place, so the four corners are
  // compared in world space.
  const auto corners = panel->GetWorldCorners(), rootCorners = rootRect->GetWorldCorners();
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Near({corners[i].x, corners[i].y}, {rootCorners[i].x, rootCorners[i].y})) << i;
}

// The proportion is height over width, and the picture takes the smallest size that leaves no part
// of the root bare. At 1080 by 2400, 1080 * 1.7778 = 1920 is too short, so the height rules and
// the width becomes 2400 / 1.7778 = 1350. At 540 by 720, 540 * 1.7778 = 960 is enough, so the
// width rules.
TEST_F(RootFittingTest, FullAreaImageCoversTheRootKeepingItsRatio) {
  struct Case {
    int width, height;
    float proportion;
    Vector2 size;
  };
  const Case cases[] = {
      {1080, 2400, 1.777778f, {1350, 2400}},  // taller root: overflows sideways
      {540, 720, 1.777778f, {540, 960}},      // wider root: overflows up and down
      {1080, 1920, 1.777778f, {1080, 1920}},
      {1080, 1920, 0.0f, {1080, 1920}},  // no ratio: stretched over the root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " p" +
                 std::to_string(c.proportion));
    log->Clear();
    engine::Screen::SetResolution(c.width, c.height);
    // A reference of the screen's own size keeps the canvas at scale 1, the root at the screen.
    engine::GameObject* root =
        MakeRootCanvas({static_cast<float>(c.width), static_cast<float>(c.height)});
    root->AddComponent<UIRoot_>();
    Step(1, kDt);
    engine::RectTransform* picture = MakeChild("Picture", MakeChild("Holder", root->transform()));
    auto* image = picture->gameObject()->AddComponent<FullAreaImage>();
    // Set after the component was added but before the step, and it still counts, so the fitting
    // takes place in the step.
    image->proportion = c.proportion;
    Step(1, kDt);
    EXPECT_TRUE(Near(picture->sizeDelta(), c.size));
    EXPECT_EQ(picture->pivot(), Vector2(0.5f, 0.5f));
    // Compared in world space because the holder in between is off centre, which makes the local
    // offset differ from zero.
    const engine::Vector3 centre = picture->position(), rootCentre = root->transform()->position();
    EXPECT_TRUE(Near({centre.x, centre.y}, {rootCentre.x, rootCentre.y}));
    // Works in both directions: the error must appear without a ratio and must stay away with one.
    EXPECT_EQ(log->Contains(engine::LogType::Error, "proportion"), c.proportion == 0.0f);
    engine::Object::DestroyImmediate(root);
  }
}

// Here position and size have different sources. The picture hangs from the holder's top edge, yet
// its size comes from the root: 1350 by 2400, not the holder's 600 by 800.
TEST_F(RootFittingTest, TopCenteredImageHangsFromItsParentsTopEdge) {
  engine::Screen::SetResolution(1080, 2400);
  engine::GameObject* root = MakeRootCanvas();
  root->AddComponent<UIRoot_>();
  Step(1, kDt);
  engine::RectTransform* holder = MakeChild("Holder", root->transform());
  holder->set_sizeDelta({600, 800});
  engine::RectTransform* picture = MakeChild("Picture", holder);
  auto* image = picture->gameObject()->AddComponent<FullAreaImage>();
  image->topCenter = true;
  Step(1, kDt);
  EXPECT_EQ(picture->anchorMin(), Vector2(0.5f, 1));
  EXPECT_EQ(picture->anchorMax(), Vector2(0.5f, 1));
  EXPECT_EQ(picture->pivot(), Vector2(0.5f, 1));
  EXPECT_EQ(picture->anchoredPosition(), Vector2(0, 0));
  EXPECT_TRUE(Near(picture->sizeDelta(), {1350, 2400}));
  // Corners 1 and 2 are the top-left and top-right ones. Their y gives the edge and the mean of
  // their x gives its middle, so this holds wherever the holder itself is placed.
  const auto top = holder->GetWorldCorners()[1], topRight = holder->GetWorldCorners()[2];
  const auto picTop = picture->GetWorldCorners()[1], picTopRight = picture->GetWorldCorners()[2];
  EXPECT_NEAR(picTop.y, top.y, 0.01f);
  EXPECT_NEAR((picTop.x + picTopRight.x) * 0.5f, (top.x + topRight.x) * 0.5f, 0.01f);
}

// A root 0 wide and 500 high has no height-to-width ratio to compare with, so the picture takes
// the root's size as it is and the reason is logged.
TEST_F(RootFittingTest, RootWithoutWidthStretchesTheImageOverIt) {
  engine::GameObject* go = engine::GameObject::New("FlatRoot");
  auto* rootRect = go->AddComponent<engine::RectTransform>();
  rootRect->set_sizeDelta({0, 500});
  go->AddComponent<UIRoot_>();  // without a scaler: logged, and still a root to fit to
  engine::RectTransform* picture = MakeChild("Picture", go->transform());
  picture->gameObject()->AddComponent<FullAreaImage>();
  Step(1, kDt);
  EXPECT_TRUE(Near(picture->sizeDelta(), {0, 500}));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "the root has no width"));
}

// Neither fitter finds a root among its parents, so both must keep the size and offset that
// MakeChild gave them.
TEST_F(RootFittingTest, FittersWithoutARootAboveLogAndKeepTheirRect) {
  engine::GameObject* plain = engine::GameObject::New("Plain");
  plain->AddComponent<engine::RectTransform>();
  engine::RectTransform* area = MakeChild("Area", plain->transform());
  engine::RectTransform* picture = MakeChild("Picture", plain->transform());
  area->gameObject()->AddComponent<FullArea>();
  picture->gameObject()->AddComponent<FullAreaImage>();
  Step(1, kDt);
  for (engine::RectTransform* rect : {area, picture}) {
    EXPECT_EQ(rect->sizeDelta(), Vector2(10, 10));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(70, 40));
  }
  // Each message names the component and its object, so the two failures can be told apart in the
  // log.
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "FullArea on Area has no _UIRoot"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "FullAreaImage on Picture has no _UIRoot"));
}

}  // namespace
}  // namespace uifw_test
