/*
 * Checks the components that change what is displayed when given an index: colours, override
 * sprites and groups of objects. Two lookup rules appear: switches compare the number with the
 * index stored in their entries, so several entries may match or none, while the sprite replacers
 * use it as a position in a list. The object groups show the matching container and hide the
 * others, either by activation or by render alpha. Listeners append to the shared calls list, so
 * tests can assert the order of events as well as the final look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphics/image.h"
#include "switches_fixture.h"
#include "ui/controls/color_switch.h"
#include "ui/controls/image_sprite_replace.h"
#include "ui/controls/image_sprite_replace_group.h"
#include "ui/controls/image_sprite_switch.h"
#include "ui/controls/simple_game_object_switch_group.h"

namespace uicontrols_test {
namespace {

class IndexSwitchesTest : public SwitchesTest {};

TEST_F(IndexSwitchesTest, ColorSwitchAppliesEveryEntryOfTheIndexInOrder) {
  engine::GameObject* go = NewUI("swatch");
  auto* image = go->AddComponent<engine::Image>();
  auto* colors = go->AddComponent<ColorSwitch>();
  // The component was added after the Image on the same object, which is why it can already have
  // found it here.
  ASSERT_EQ(colors->image.get(), image);  // found when it wakes
  const engine::Color red = engine::Color::red(), green = engine::Color::green(),
                      blue = engine::Color::blue();
  colors->switchGraphic.resize(3);
  // Indices 2, 1, 2: the duplicate shows that the search goes on after the first match, and the
  // middle entry that others are skipped.
  colors->switchGraphic[0].index = 2;
  colors->switchGraphic[0].color = red;
  colors->switchGraphic[1].index = 1;
  colors->switchGraphic[1].color = green;
  colors->switchGraphic[2].index = 2;
  colors->switchGraphic[2].color = blue;
  for (std::size_t i = 0; i < 3; ++i)
    colors->switchGraphic[i].onSetIndex.AddListener(Note("entry" + std::to_string(i)));
  // Runs inside entry 0's event, so it sees the colour at that moment. Red there means the entry's
  // colour is applied before its event is raised and before entry 2 turns the image blue.
  colors->switchGraphic[0].onSetIndex.AddListener(
      [&] { calls.push_back(image->color() == red ? "red shown" : "not red"); });

  colors->SetIndex(2);
  EXPECT_EQ(image->color(), blue);  // the later entry wins
  EXPECT_EQ(Names(), (std::vector<std::string>{"entry0", "red shown", "entry2"}));

  calls.clear();
  // An index that no entry carries keeps the last colour and raises nothing.
  colors->SetIndex(7);
  EXPECT_EQ(image->color(), blue);
  EXPECT_TRUE(calls.empty());
}

TEST_F(IndexSwitchesTest, ColorSwitchWithoutAGraphicLogsAndStillRaises) {
  // A plain object has no graphic to find. The missing image costs only the colouring, since
  // listeners of the matching entry must still be told.
  auto* colors = NewPlain("noGraphic")->AddComponent<ColorSwitch>();
  colors->switchGraphic.resize(1);
  colors->switchGraphic[0].onSetIndex.AddListener(Note("raised"));
  colors->SetIndex(0);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "no graphic to colour"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"raised"}));
}

TEST_F(IndexSwitchesTest, ImageSpriteSwitchSetsTheOverrideSpriteAndRemembersTheIndex) {
  engine::GameObject* go = NewUI("icon");
  auto* image = go->AddComponent<engine::Image>();
  engine::Sprite* own = NewSprite("own");
  image->set_sprite(own);
  auto* icons = go->AddComponent<ImageSpriteSwitch>();
  ASSERT_EQ(icons->image.get(), image);
  engine::Sprite* on = NewSprite("on");
  engine::Sprite* off = NewSprite("off");
  // Entry 0 keeps its default index, and entry 1 gets its index set below.
  icons->switchImage.resize(2);
  icons->switchImage[0].sprite = on;
  icons->switchImage[0].onSetIndex.AddListener(Note("on"));
  icons->switchImage[1].index = 1;
  icons->switchImage[1].sprite = off;
  icons->switchImage[1].onSetIndex.AddListener(Note("off"));

  icons->SetIndex(1);
  EXPECT_EQ(image->overrideSprite(), off);
  // Only the override changes; the image's own sprite must survive so that clearing the override
  // can bring it back.
  EXPECT_EQ(image->sprite(), own);
  EXPECT_EQ(icons->index, 1);
  // No entry has index 5, so the sprite stays and no event is raised, yet the index is stored. The
  // stored index therefore records the last request, not the last match.
  icons->SetIndex(5);
  EXPECT_EQ(image->overrideSprite(), off);
  EXPECT_EQ(icons->index, 5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"off"}));
}

TEST_F(IndexSwitchesTest, ImageSpriteReplaceIgnoresIndicesOutsideItsSprites) {
  engine::GameObject* go = NewUI("replace");
  auto* image = go->AddComponent<engine::Image>();
  auto* replace = go->AddComponent<ImageSpriteReplace>();
  engine::Sprite* first = NewSprite("first");
  engine::Sprite* second = NewSprite("second");
  replace->sprites = {first, second};
  replace->SetIndex(1);
  // The rejected indices below can only be judged against a sprite already in place, so this has
  // to hold first.
  ASSERT_EQ(image->overrideSprite(), second);
  // With two sprites the valid positions are 0 and 1. The value 2 tests the upper bound exactly,
  // and -1 the lower one.
  for (int index : {2, -1, 100}) {
    replace->SetIndex(index);
    EXPECT_EQ(image->overrideSprite(), second) << "index " << index;
  }
  replace->SetIndex(0);
  EXPECT_EQ(image->overrideSprite(), first);
}

TEST_F(IndexSwitchesTest, ImageSpriteReplaceGroupSetsEveryLivingMember) {
  auto* group = NewPlain("group")->AddComponent<ImageSpriteReplaceGroup>();
  std::vector<engine::Image*> images;
  engine::Sprite* shown = NewSprite("shown");
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* go = NewUI("member" + std::to_string(i));
    images.push_back(go->AddComponent<engine::Image>());
    auto* replace = go->AddComponent<ImageSpriteReplace>();
    // Position 0 is null, so seeing the sprite proves that index 1 reached the member.
    replace->sprites = {nullptr, shown};
    group->imageSpriteReplaces.emplace_back(replace);
  }
  // Destroying the middle member leaves a dead reference between two live ones. The group has to
  // step over it and still reach the last member.
  engine::Object::DestroyImmediate(images[1]->gameObject());
  group->SetIndex(1);
  EXPECT_EQ(images[0]->overrideSprite(), shown);
  EXPECT_EQ(images[2]->overrideSprite(), shown);
}

// Containers 0, 1, 2 of one object each, on a plain or a UI object, in either mode.
class SwitchGroupTest : public SwitchesTest {
 protected:
  // The root stays inactive until the group and its containers are filled in, because the group
  // reads them when it wakes. Container c gets index c and an event noted as "set" plus c. In
  // activeAtStart, the outer list is containers and the inner one is the objects' starting states.
  SimpleGameObjectSwitchGroup* Build(bool onUI, bool notUseUIMode,
                                     const std::vector<std::vector<bool>>& activeAtStart) {
    engine::GameObject* root = onUI ? NewUI("group") : NewPlain("group");
    root->SetActive(false);
    group = root->AddComponent<SimpleGameObjectSwitchGroup>();
    group->notUseUIMode = notUseUIMode;
    for (std::size_t c = 0; c < activeAtStart.size(); ++c) {
      GamoObjectContainer_Simple container;
      container.index = static_cast<int>(c);
      container.onSetIndex.AddListener(Note("set" + std::to_string(c)));
      objects.emplace_back();
      for (std::size_t o = 0; o < activeAtStart[c].size(); ++o) {
        const std::string name = "c" + std::to_string(c) + "o" + std::to_string(o);
        engine::GameObject* object =
            onUI ? NewUI(name, root->transform()) : NewPlain(name, root->transform());
        // Each UI object carries its own graphic plus one on an active child and one on an
        // inactive child, which shows how deep the collection of graphics goes and where it stops.
        if (onUI) {
          object->AddComponent<engine::Image>();
          NewUI(name + "_child", object->transform())->AddComponent<engine::Image>();
          engine::GameObject* off = NewUI(name + "_off", object->transform());
          off->AddComponent<engine::Image>();
          off->SetActive(false);  // not collected
        }
        object->SetActive(activeAtStart[c][o]);
        container.gameObjects.emplace_back(object);
        objects.back().push_back(object);
      }
      group->gamoObjects.push_back(std::move(container));
    }
    // Waking comes last, when the group can see the containers and the starting states of their
    // objects.
    root->SetActive(true);
    return group;
  }
  // Render alpha of every active graphic under the object.
  static std::vector<float> Alphas(engine::GameObject* object) {
    std::vector<float> alphas;
    // Inactive children are left out, so an object from Build gives two values: its own graphic
    // and that of its "_child".
    for (engine::Graphic* g : object->GetComponentsInChildren<engine::Graphic>())
      alphas.push_back(g->canvasRenderer()->GetAlpha());
    return alphas;
  }
  SimpleGameObjectSwitchGroup* group = nullptr;
  std::vector<std::vector<engine::GameObject*>> objects;
};

TEST_F(SwitchGroupTest, SetIndexShowsOneContainerByActivationAndRaisesEveryEvent) {
  struct Case {
    bool onUI;
    bool notUseUIMode;
  };
  // The fourth combination, a UI object with UI mode allowed, hides by alpha instead and has its
  // own test below. The third case shows that UIMode stays true for UI objects even when
  // notUseUIMode makes the group switch by activation.
  for (Case c : {Case{false, true}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "onUI " << c.onUI << " notUseUIMode " << c.notUseUIMode);
    // Build appends to objects, so without this the checks at position 0 would look at the
    // previous case's objects.
    objects.clear();
    calls.clear();
    Build(c.onUI, c.notUseUIMode, {{true}, {false}, {true}});
    EXPECT_EQ(group->UIMode, c.onUI);
    group->SetIndex(1);
    EXPECT_FALSE(objects[0][0]->activeSelf());
    EXPECT_TRUE(objects[1][0]->activeSelf());
    EXPECT_FALSE(objects[2][0]->activeSelf());
    // Events are raised for hidden containers too, in list order, so a listener can't take its
    // event as a sign that the container is shown.
    EXPECT_EQ(Names(), (std::vector<std::string>{"set0", "set1", "set2"}));
  }
}

TEST_F(SwitchGroupTest, UIModeHidesByRenderAlphaAndKeepsObjectsActive) {
  // Container 2 ends in the state of its last object, which starts inactive.
  Build(true, false, {{true}, {false}, {true, false}});
  ASSERT_TRUE(group->UIMode);
  // Waking in UI mode turns the inactive objects on and carries their hidden state over to alpha.
  for (const auto& container : objects)
    for (engine::GameObject* object : container)
      EXPECT_TRUE(object->activeSelf()) << object->name();
  EXPECT_EQ(Alphas(objects[0][0]), (std::vector<float>{1, 1}));
  EXPECT_EQ(Alphas(objects[1][0]), (std::vector<float>{0, 0}));
  // The first object of container 2 started active but is hidden as well: states belong to a
  // container, and the last object's false decides for both.
  EXPECT_EQ(Alphas(objects[2][0]), (std::vector<float>{0, 0}));
  EXPECT_EQ(Alphas(objects[2][1]), (std::vector<float>{0, 0}));

  group->SetIndex(1);
  for (const auto& container : objects)
    for (engine::GameObject* object : container)
      EXPECT_TRUE(object->activeSelf()) << object->name();
  EXPECT_EQ(Alphas(objects[0][0]), (std::vector<float>{0, 0}));
  EXPECT_EQ(Alphas(objects[1][0]), (std::vector<float>{1, 1}));
  EXPECT_EQ(Alphas(objects[2][1]), (std::vector<float>{0, 0}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"set0", "set1", "set2"}));
  // This child was inactive when the graphics were collected, so neither the waking nor the
  // SetIndex call reached it.
  engine::GameObject* off = objects[0][0]->transform()->Find("c0o0_off")->gameObject();
  EXPECT_EQ(off->GetComponent<engine::Image>()->canvasRenderer(), nullptr);  // never touched
}

TEST_F(SwitchGroupTest, SetIndexByNameTakesAnIntOrReappliesTheStoredIndex) {
  Build(false, true, {{true}, {true}, {true}});
  // Writing the field alone switches nothing; the message without an argument below applies it.
  group->index = 2;
  group->gameObject()->SendMessage("SetIndex");
  EXPECT_TRUE(objects[2][0]->activeSelf());
  EXPECT_FALSE(objects[0][0]->activeSelf());
  // With an argument the stored 2 is passed over and container 0 is shown.
  group->gameObject()->SendMessage("SetIndex", engine::MethodArg(0));
  EXPECT_TRUE(objects[0][0]->activeSelf());
  EXPECT_FALSE(objects[2][0]->activeSelf());
}

TEST_F(SwitchGroupTest, AutoAddMakesOneContainerPerChildIndexedByItsName) {
  engine::GameObject* root = NewPlain("group");
  auto* autoGroup = root->AddComponent<SimpleGameObjectSwitchGroup>();
  std::vector<engine::GameObject*> children;
  // The names are out of order and include a negative and a two-digit number, so index and
  // position differ for three of the four children.
  for (const char* name : {"3", "0", "-1", "12"})
    children.push_back(NewPlain(name, root->transform()));
  autoGroup->AutoAdd();
  ASSERT_EQ(autoGroup->gamoObjects.size(), 4u);
  const std::vector<int> indices{3, 0, -1, 12};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(autoGroup->gamoObjects[i].index, indices[i]);
    ASSERT_EQ(autoGroup->gamoObjects[i].gameObjects.size(), 1u);
    EXPECT_EQ(autoGroup->gamoObjects[i].gameObjects[0].get(), children[i]);
  }
  // Selects by the index taken from the name: 12 belongs to the child at position 3.
  autoGroup->SetIndex(12);
  EXPECT_TRUE(children[3]->activeSelf());
  EXPECT_FALSE(children[0]->activeSelf());
}

TEST_F(SwitchGroupTest, AutoAddRefusesChildNamesThatAreNotIntegers) {
  for (const char* bad : {"x", "1a", " 2", ""}) {
    SCOPED_TRACE(bad);
    log->Clear();
    engine::GameObject* root = NewPlain("group");
    auto* autoGroup = root->AddComponent<SimpleGameObjectSwitchGroup>();
    // A container with index 9 stands in the list beforehand to show whether a refused AutoAdd
    // leaves existing data alone.
    autoGroup->gamoObjects.resize(1);
    autoGroup->gamoObjects[0].index = 9;
    // The valid child comes before the bad one. The list must still be unchanged afterwards, so
    // the names are checked as a whole before any container is replaced.
    NewPlain("0", root->transform());
    NewPlain(bad, root->transform());
    autoGroup->AutoAdd();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "is not a decimal integer"));
    ASSERT_EQ(autoGroup->gamoObjects.size(), 1u);
    EXPECT_EQ(autoGroup->gamoObjects[0].index, 9);
  }
}

}  // namespace
}  // namespace uicontrols_test
