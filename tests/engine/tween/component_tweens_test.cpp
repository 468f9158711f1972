/*
 * Checks the ready-made tweens for UI elements, text, materials, cameras and audio sources. Each
 * test sets start values, creates tweens, runs quarter-second frames and compares the properties
 * with the share of the way that should be covered. Several tweens often run on one object at
 * once, to show that each changes just its own part. Missing properties, destroyed targets and
 * null targets are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/math/math_test_util.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/tween/audio_tweens.h"
#include "engine/tween/camera_tweens.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/text_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "tween_test_fixture.h"

namespace engine {
namespace {

using mathtest::Near;

class ComponentTweensTest : public tweentest::TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    // With a linear ease the expected values are plain proportions of the elapsed time.
    Tweens::set_defaultEase(Ease::Linear);
  }
  template <class C>
  C* Make(const char* name) {
    GameObject* go = GameObject::New(name);
    go->AddComponent<RectTransform>();
    return go->AddComponent<C>();
  }
};

TEST_F(ComponentTweensTest, RectTransformPlacement) {
  auto* rect = Make<RectTransform>("panel");
  rect->set_anchoredPosition({10, 20});
  rect->set_sizeDelta({100, 50});
  // The x and y tweens share one vector and must not overwrite each other: after a quarter, x is
  // 10 + 5 and y is 20 - 5.
  Tweens::AnchorPosX(rect, 30, 1.0f);
  Tweens::AnchorPosY(rect, 0, 1.0f);
  Tweens::SizeDelta(rect, {200, 150}, 1.0f, true);
  Frames(1);
  EXPECT_TRUE(Near(rect->anchoredPosition(), {15, 15}));
  EXPECT_TRUE(Near(rect->sizeDelta(), {125, 75}));
  Frames(3);
  // From turns the tween round: it starts at the given (0,0) and ends at the present (30,0), so
  // halfway it is at (15,0).
  Tweens::AnchorPos(rect, {0, 0}, 0.5f)->From();
  Frames(1);
  EXPECT_TRUE(Near(rect->anchoredPosition(), {15, 0}));
  EXPECT_TRUE(Near(rect->sizeDelta(), {200, 150}));
}

TEST_F(ComponentTweensTest, GraphicsGroupsAndFills) {
  auto* image = Make<Image>("icon");
  image->set_color({1, 0, 0, 1});
  image->set_fillAmount(0);
  auto* group = image->gameObject()->AddComponent<CanvasGroup>();
  Tweens::Fade(image, 0.0f, 1.0f);
  Tweens::Fill(image, 1.0f, 0.5f);
  Tweens::Fade(group, 0.5f, 1.0f);
  Frames(2);
  // After 0.5 s the alpha is halfway from 1 to 0, while the red is untouched.
  EXPECT_TRUE(Near(image->color(), {1, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  // Halfway from 1 to 0.5.
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);

  // Colour and alpha tweens of one graphic combine: the fade owns alpha only.
  Tweens::KillAll();
  Tweens::ColorTo(image, {0, 0, 1, 0.5f}, 1.0f);
  Frames(2);
  EXPECT_TRUE(Near(image->color(), {0.5f, 0, 0.5f, 0.5f}));
  // Kill returns how many tweens it ended. KillAll removed the earlier ones, so the colour tween
  // is the one left.
  EXPECT_EQ(Tweens::Kill(image), 1);
}

TEST_F(ComponentTweensTest, TextTypesOutCharacters) {
  auto* label = Make<Text>("label");
  label->set_text("Score: ");
  // Being relative, it adds to "Score: " instead of replacing it.
  Tweens::Type(label, "h\xC3\xA9llo", 1.0f)->SetRelative();  // the accent is two bytes
  Frames(1);
  // A quarter of five characters is 1.25, shown as one.
  EXPECT_EQ(label->text(), "Score: h");
  Frames(1);
  EXPECT_EQ(label->text(), "Score: h\xC3\xA9l");  // half of five characters, rounded up
  Frames(2);
  EXPECT_EQ(label->text(), "Score: h\xC3\xA9llo");

  // Speed-based, the 4.0 is a rate and not a duration: four characters take 1 s, and half are
  // there after 0.5 s. Without SetRelative the old text is replaced.
  Tweens::Type(label, "abcd", 4.0f)->SetSpeedBased();  // four per second
  Frames(2);
  EXPECT_EQ(label->text(), "ab");
}

TEST_F(ComponentTweensTest, MaterialsCamerasAndAudio) {
  Material* mat = Material::Create(Shader::Find("Custom/Unlit"));
  mat->SetColor("_Color", {0, 0, 0, 1});
  mat->SetFloat("_Glow", 2.0f);
  Tweens::ColorTo(mat, {1, 1, 1, 1}, 1.0f);
  Tweens::FloatTo(mat, 4.0f, "_Glow", 1.0f);
  auto* cam = GameObject::New("cam")->AddComponent<Camera>();
  Tweens::FieldOfView(cam, 40.0f, 1.0f);
  auto* source = GameObject::New("music")->AddComponent<AudioSource>();
  source->set_volume(1.0f);
  Tweens::Volume(source, 0.0f, 2.0f);
  Frames(2);
  EXPECT_TRUE(Near(mat->color(), {0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(mat->GetFloat("_Glow"), 3.0f);
  // Halfway to 40 is 50, so the camera starts from a field of view of 60.
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50.0f);
  // This tween lasts 2 s, so 0.5 s is a quarter of it.
  EXPECT_FLOAT_EQ(source->volume(), 0.75f);

  Tweens::Fade(mat, 0.0f, "_Missing", 1.0f);
  EXPECT_TRUE(log->Contains(LogType::Warning, "_Missing"));

  // A destroyed material ends its tweens without them touching it.
  Object::DestroyImmediate(mat);
  // The tweens had half their time left, so this frame would still have moved the material.
  Frames(1);
  EXPECT_FALSE(Tweens::IsTweening(mat));
  EXPECT_TRUE(Tweens::IsTweening(cam));
}

TEST_F(ComponentTweensTest, NullTargetsAreRefused) {
  // The cast picks the Graphic overload; a bare nullptr would fit the CanvasGroup one equally
  // well.
  EXPECT_FALSE(Tweens::Fade(static_cast<Graphic*>(nullptr), 0.0f, 1.0f)->IsActive());
  EXPECT_FALSE(Tweens::FieldOfView(nullptr, 30.0f, 1.0f)->IsActive());
  EXPECT_FALSE(Tweens::Type(nullptr, "x", 1.0f)->IsActive());
  // One error for each refused call. Each still returns a tween object that can be asked whether
  // it is active.
  EXPECT_EQ(log->Count(LogType::Error), 3);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

}  // namespace
}  // namespace engine
