/*
 * Tests a single toggle with an icon, and a tab strip that drives several toggles by index.
 * CommonToggle raises a separate event for each side and passes 0 for on or 1 for off to its icon
 * switch. CommonTab listens to its toggles and reports the index of the one turned on, leaving it
 * to a ToggleGroup to turn the others off. Events are collected in calls, which the strip builder
 * empties once setup is over.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/assets/sprite.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/widgets/toggle_group.h"
#include "ui/controls/common_tab.h"
#include "ui/controls/common_toggle.h"
#include "ui/controls/image_sprite_switch.h"

namespace uicontrols_test {
namespace {

class TogglesTest : public ControlsTest {};

TEST_F(TogglesTest, CommonToggleRaisesItsSideAndSetsTheIcon) {
  auto* toggle = engine::GameObject::New("toggle")->AddComponent<CommonToggle>();
  engine::GameObject* iconObject = engine::GameObject::New("icon");
  auto* image = iconObject->AddComponent<engine::Image>();
  auto* icon = iconObject->AddComponent<ImageSpriteSwitch>();
  auto* onSprite = world->CreateObject<engine::Sprite>();
  auto* offSprite = world->CreateObject<engine::Sprite>();
  icon->switchImage.resize(2);
  icon->switchImage[0].sprite = onSprite;
  // On is index 0 and off is index 1, the reverse of what the boolean values suggest.
  icon->switchImage[1].index = 1;
  icon->switchImage[1].sprite = offSprite;
  toggle->targetIconSwitch = icon;
  toggle->m_onSetOn.AddListener(Note("on"));
  toggle->m_onSetOff.AddListener(Note("off"));
  toggle->set_isOn(true);
  EXPECT_EQ(icon->index, 0);
  EXPECT_EQ(image->overrideSprite(), onSprite);
  toggle->set_isOn(false);
  EXPECT_EQ(icon->index, 1);
  EXPECT_EQ(image->overrideSprite(), offSprite);
  EXPECT_EQ(Names(), (std::vector<std::string>{"on", "off"}));

  engine::Object::DestroyImmediate(iconObject);  // a switch that is gone is skipped
  toggle->set_isOn(true);
  EXPECT_EQ(Names().back(), "on");
}

class CommonTabTest : public ControlsTest {
 protected:
  // The group sits on a child, so the strip has to search below itself. It exists before the strip
  // is activated, since the search happens then.
  CommonTab* Strip(bool withGroup) {
    engine::GameObject* strip = engine::GameObject::New("tabs");
    if (withGroup) {
      engine::GameObject* groupObject = engine::GameObject::New("group");
      groupObject->transform()->SetParent(strip->transform(), false);
      groupObject->AddComponent<engine::ToggleGroup>();
    }
    strip->SetActive(false);
    auto* tab = strip->AddComponent<CommonTab>();
    // The toggles get no parent, so they live on when the strip is destroyed.
    for (int i = 0; i < 3; ++i) tab->toggles.emplace_back(engine::GameObject::New("t")->AddComponent<engine::Toggle>());
    tab->onValueChange.AddListener([this](int index) { calls.push_back("tab" + std::to_string(index)); });
    strip->SetActive(true);
    Frames(1);  // a group that allows no all-off turns its first toggle on when it starts
    // Drops the event that the first toggle may have raised, so the tests see only their own.
    calls.clear();
    return tab;
  }
};

TEST_F(CommonTabTest, SetIndexTurnsOneOnAndRaisesOnlyOnAChange) {
  CommonTab* tab = Strip(true);
  tab->SetIndex(1);
  // The toggle is already on, so this repeat raises nothing and "tab1" is noted once.
  tab->SetIndex(1);
  tab->SetIndex(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"tab1", "tab2"}));
  EXPECT_FALSE(tab->toggles[1]->isOn());  // the group turned it off, and that raised nothing
  // Three toggles give the indices 0 to 2, so 3 is the first one out of range; it is logged.
  tab->SetIndex(3);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "no toggle at index 3"));
}

TEST_F(CommonTabTest, WithoutAGroupItLogsAndStillRaises) {
  CommonTab* tab = Strip(false);
  // Logged while Strip activates the object, before the test sets an index.
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "未找到ToggleGourp!"));
  tab->SetIndex(0);
  tab->SetIndex(2);
  EXPECT_TRUE(tab->toggles[0]->isOn());  // no mutual exclusion
  EXPECT_EQ(calls, (std::vector<std::string>{"tab0", "tab2"}));
}

TEST_F(CommonTabTest, DestroyedStripLeavesItsTogglesQuiet) {
  CommonTab* tab = Strip(true);
  // Fetched now, because the tab and its list are gone after the destruction below.
  engine::Toggle* toggle = tab->toggles[1].get();
  // Leaves the group before that is destroyed with the strip, so turning the toggle on tests
  // nothing but the tab's removed listener.
  toggle->set_group(nullptr);
  engine::Object::DestroyImmediate(tab->gameObject());
  toggle->set_isOn(true);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace uicontrols_test
