/*
 * Loads the real scene dressing prefab and drives its colour, environment and effect components
 * together, reached through their singletons once the prefab is instantiated. Colours are switched
 * by a global event, environments by key and effects by index, and the log must hold no errors or
 * warnings at the end.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/render/render_settings.h"
#include "engine/scene/instantiate.h"
#include "framework/bus/h_global_event_core.h"
#include "presentation_fixture.h"
#include "run/presentation/color_controller.h"
#include "run/presentation/effect_mananger.h"
#include "run/presentation/environment_switch.h"

namespace presentation_test {
namespace {

// The shipped dressing of the run scene wakes cleanly and every part of it works.
class SceneDressingTest : public PresentationTest {};

TEST_F(SceneDressingTest, ShippedDressingPlaysPresetsEnvironmentsAndEffects) {
  auto* original = engine::Resources::Load<engine::GameObject>("Run/SceneDressing");
  ASSERT_NE(original, nullptr);
  engine::Instantiate(original);
  ColorController* colors = ColorController::Instance();
  EnvironmentSwitch* environments = EnvironmentSwitch::Instance();
  EffectMananger* effects = EffectMananger::Instance();
  // The pointers are used without further checks below, so a missing component has to stop the
  // test here.
  ASSERT_TRUE(colors && environments && effects);
  Frames(3);  // effect preloading

  EXPECT_TRUE(colors->tableBuilt());
  HGlobalEventCore::CallEvent("Color_Night");
  ASSERT_NE(colors->currentGroup(), nullptr);
  EXPECT_TRUE(colors->currentGroup()->HasKey("Default"));

  for (const char* key : {EnvironmentSwitch::kCommonKey, EnvironmentSwitch::kGreenKey}) {
    environments->Active(key);
    EXPECT_NE(engine::RenderSettings::skybox(), nullptr) << key;
    EXPECT_TRUE(engine::RenderSettings::fog()) << key;
  }
  // The loop ended on the green key. This relies on the shipped list having the common item at
  // index 0 and the green one at 1.
  EXPECT_TRUE(environments->environmentItems[1].buildObjectInstance);
  EXPECT_FALSE(environments->environmentItems[0].ActiveObject[0]->activeSelf());

  for (int type = 0; type < static_cast<int>(effects->effectSettings.size()); ++type)
    EXPECT_NE(effects->PlayEffect(type, {}, {}, 1), nullptr) << "effect " << type;
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  EXPECT_EQ(log->Count(engine::LogType::Warning), 0);
}

}  // namespace
}  // namespace presentation_test
