/*
 * Tests the switch that shows one environment of a list at a time. Items are built with a scene
 * object, a sky material, fog values and an optional scenery path, then handed to a sleeping
 * switch that is woken. After a call to Active() the tests read the outcome from the items
 * themselves, from the global render settings and from the counter of lighting updates. The last
 * test covers the static choice of a key for a song, which depends on a saved value and needs no
 * switch object.
 */
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "presentation_fixture.h"
#include "run/presentation/environment_switch.h"

namespace presentation_test {
namespace {

class EnvironmentSwitchTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    UsePack();
    // This template is saved inactive, so the first test can tell that the switch turns the loaded
    // copy on itself.
    Write("Env/CitySkyline.prefab", R"({"name": "CitySkyline", "active": false})");
    Write("Env/Meadow.prefab", R"({"name": "Meadow"})");
  }

  // The fog start doubles as a mark of the item: with 10 the fog runs from 10 to 110, so reading
  // the global fog distance tells which item was applied.
  EnvironmentItem Item(std::string key, std::string path, float fogStart) {
    EnvironmentItem item;
    item.Key = std::move(key);
    item.fog = true;
    item.fogColor = {0.1f, 0.2f, 0.3f, 1};
    item.fogMode = engine::FogMode::Exponential;
    item.fogDensity = 0.05f;
    item.fogStartDistance = fogStart;
    item.fogEndDistance = fogStart + 100;
    item.buildObjectPath = std::move(path);
    item.skyMaterial = MaterialWith({}, "Sky_" + item.Key);
    engine::GameObject* shown = engine::GameObject::New("Objects_" + item.Key);
    item.ActiveObject = {shown, nullptr};  // a missing entry is passed over
    return item;
  }

  // The items are moved in before waking, so the switch has its list from the start. Tests must
  // then look at s->environmentItems, since the vector passed in no longer holds them.
  EnvironmentSwitch* MakeSwitch(std::vector<EnvironmentItem> items) {
    engine::GameObject* go = Asleep("EnvironmentSwitch");
    auto* s = go->AddComponent<EnvironmentSwitch>();
    s->environmentItems = std::move(items);
    Wake(go);
    return s;
  }
  static bool Shows(const EnvironmentItem& item) { return item.ActiveObject[0]->activeSelf(); }
};

TEST_F(EnvironmentSwitchTest, ActivatesOneEnvironmentAndHidesTheRest) {
  EnvironmentSwitch* s =
      MakeSwitch({Item("Common", "Env/CitySkyline", 10), Item("Green", "Env/Meadow", 20)});
  EXPECT_EQ(EnvironmentSwitch::Instance(), s);
  // The counter is global and may not start at zero, so the checks below are relative to this
  // value.
  const int updates = engine::DynamicGI::updateEnvironmentCount();
  s->Active("Common");
  EnvironmentItem& common = s->environmentItems[0];
  EnvironmentItem& green = s->environmentItems[1];
  EXPECT_EQ(s->currentKey, "Common");
  EXPECT_TRUE(Shows(common));
  EXPECT_FALSE(Shows(green));
  EXPECT_EQ(engine::RenderSettings::skybox(), common.skyMaterial.get());
  EXPECT_TRUE(engine::RenderSettings::fog());
  EXPECT_EQ(engine::RenderSettings::fogMode(), engine::FogMode::Exponential);
  EXPECT_EQ(engine::RenderSettings::fogStartDistance(), 10.0f);
  EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 110.0f);
  EXPECT_EQ(engine::RenderSettings::fogDensity(), 0.05f);
  ASSERT_TRUE(common.buildObjectInstance);
  EXPECT_TRUE(common.buildObjectInstance->activeSelf());  // shown though its template is not
  EXPECT_EQ(engine::DynamicGI::updateEnvironmentCount(), updates + 1);

  // The same key again changes nothing: no reload, no lighting update.
  engine::GameObject* scenery = common.buildObjectInstance.get();
  s->Active("Common");
  EXPECT_EQ(common.buildObjectInstance.get(), scenery);
  EXPECT_EQ(engine::DynamicGI::updateEnvironmentCount(), updates + 1);

  // Another key destroys the loaded scenery of the one left.
  engine::Ref<engine::GameObject> gone(scenery);
  s->Active("Green");
  // By now the switch has already dropped its own reference to the scenery. The object itself is
  // checked through `gone`, and only after a frame has passed, so the test does not require it to
  // vanish at once.
  EXPECT_FALSE(Shows(common));
  EXPECT_TRUE(Shows(green));
  EXPECT_FALSE(common.buildObjectInstance);
  ASSERT_TRUE(green.buildObjectInstance);
  EXPECT_EQ(engine::RenderSettings::fogStartDistance(), 20.0f);
  Frames(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(engine::DynamicGI::updateEnvironmentCount(), updates + 2);
}

TEST_F(EnvironmentSwitchTest, LaterItemOfARepeatedKeyWins) {
  EnvironmentSwitch* s =
      MakeSwitch({Item("Night", "", 1), Item("Night", "", 2), Item("Common", "", 3)});
  // Both of the first two items match. Their fog starts are 1 and 2, so reading 2 back shows that
  // the later one was applied last, and the earlier one's object has to stay hidden.
  s->Active("Night");
  EXPECT_FALSE(Shows(s->environmentItems[0]));
  EXPECT_TRUE(Shows(s->environmentItems[1]));
  EXPECT_FALSE(Shows(s->environmentItems[2]));
  EXPECT_EQ(engine::RenderSettings::fogStartDistance(), 2.0f);
}

TEST_F(EnvironmentSwitchTest, UnknownKeyHidesEverythingAndShowsNothing) {
  EnvironmentSwitch* s = MakeSwitch({Item("Common", "Env/CitySkyline", 10), Item("Green", "", 20)});
  s->Active("Common");
  const int updates = engine::DynamicGI::updateEnvironmentCount();
  s->Active("Lava");
  // The key is taken over even though no item has it. The environment left is still cleared,
  // scenery included, but with nothing to show there is no lighting update.
  EXPECT_EQ(s->currentKey, "Lava");
  EXPECT_FALSE(Shows(s->environmentItems[0]));
  EXPECT_FALSE(Shows(s->environmentItems[1]));
  EXPECT_FALSE(s->environmentItems[0].buildObjectInstance);
  EXPECT_EQ(engine::DynamicGI::updateEnvironmentCount(), updates);
}

TEST_F(EnvironmentSwitchTest, SceneryThatDoesNotLoadIsSkipped) {
  EnvironmentSwitch* s = MakeSwitch({Item("Common", "Env/Missing", 10)});
  s->Active("Common");
  // A failed load costs only the scenery: the item's objects and fog are applied as usual, and no
  // error is logged.
  EXPECT_TRUE(Shows(s->environmentItems[0]));
  EXPECT_FALSE(s->environmentItems[0].buildObjectInstance);
  EXPECT_EQ(engine::RenderSettings::fogStartDistance(), 10.0f);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(EnvironmentSwitchTest, SongKeyFollowsTheGreenSwitch) {
  struct Case {
    int openGreen;  // < 0: never saved
    std::string songKey;
    std::string expected;
  } cases[] = {
      {-1, "", "Common"},    {-1, "Night", "Night"}, {0, "Night", "Night"},
      {1, "Night", "Green"}, {3, "", "Green"},
  };
  engine::Coroutine load = GameTools::StartToolCoroutine(HSave::Load());
  // Loading runs as a coroutine and needs frames to finish; the limit of 20 keeps a load that
  // never ends from hanging the test.
  for (int i = 0; i < 20 && !load.IsDone(); ++i) Frames(1);
  ASSERT_TRUE(load.IsDone());
  // Saved values carry over from one case to the next, so the never-saved cases must stay first in
  // the table. A positive value overrides the song's key: "Night" stays "Night" with 0 but becomes
  // "Green" with 1.
  for (const Case& c : cases) {
    if (c.openGreen >= 0) HSave::SaveInt("OpenGreen", c.openGreen, HSave::SaveType::eGameInfo);
    EXPECT_EQ(EnvironmentSwitch::KeyForSong(c.songKey), c.expected)
        << "OpenGreen " << c.openGreen << ", song key '" << c.songKey << "'";
  }
}

}  // namespace
}  // namespace presentation_test
