// Input reported to the input layer (as the game's --input script does) reaches UI buttons.
#include "engine/ui/events/input_pointer_source.h"
#include "engine/input/input_injector.h"
#include "engine/ui/widgets/button.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

class InputPointerSourceTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    UIInputSystem::Get().SetPointerSource(std::make_shared<InputPointerSource>());
  }
};

TEST_F(InputPointerSourceTest, InjectedTapAndMouseClickPressTheButton) {
  Canvas* canvas = MakeCanvas();
  MakeEventSystem();
  Image* image = MakeImage("Button", canvas, {0, 0}, {200, 200});
  Button* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  Step();
  Vector2 centre = CenterOf(image);

  InputInjector::Tap(0, centre);
  Step(3);
  EXPECT_EQ(clicks, 1);

  InputInjector::MouseMove(centre);
  InputInjector::MouseButton(0, true);
  Step();
  InputInjector::MouseButton(0, false);
  Step(2);
  EXPECT_EQ(clicks, 2);
}

// As in the game, where no code asks for the UI input system: the event system in the scene
// is enough for taps to reach the buttons.
TEST_F(InputPointerSourceTest, AnEventSystemAloneTakesTheInjectedTaps) {
  RestartWorld();
  Screen::SetResolution(1080, 1920);
  Canvas* canvas = MakeCanvas();
  MakeEventSystem();
  Image* image = MakeImage("Button", canvas, {0, 0}, {200, 200});
  Button* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  Step();
  InputInjector::Tap(0, CenterOf(image));
  Step(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputPointerSourceTest, ATouchAwayFromTheButtonDoesNotClick) {
  Canvas* canvas = MakeCanvas();
  MakeEventSystem();
  Image* image = MakeImage("Button", canvas, {0, 0}, {100, 100});
  Button* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  Step();
  InputInjector::Tap(0, CenterOf(image) + Vector2(400, 400));
  Step(3);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace uitest
