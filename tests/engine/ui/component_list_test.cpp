/*
 * Changes a component list from inside its own walk and checks what the walk visits and what the
 * list holds afterwards. The fixture keeps a, b and c both in the list and in items, so a callback
 * can name an entry by index. Entries removed or destroyed before the walk reaches them are
 * skipped, and an entry added on the way is kept but not visited by that walk.
 */
#include "engine/ui/component_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "support/engine_fixture.h"

namespace {

using engine::CanvasGroup;
using engine::ComponentList;

class ComponentListTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Fill();
  }
  // A list of a, b and c, made anew.
  void Fill() {
    list.Clear();
    items.clear();
    for (const char* name : {"a", "b", "c"}) {
      items.push_back(engine::GameObject::New(name)->AddComponent<CanvasGroup>());
      list.Add(items.back());
    }
  }
  static std::vector<std::string> Names(const std::vector<CanvasGroup*>& found) {
    std::vector<std::string> names;
    for (CanvasGroup* g : found) names.push_back(g->gameObject()->name());
    return names;
  }
  std::vector<CanvasGroup*> items;
  ComponentList<CanvasGroup> list;
};

// What the walk's callback does to the list when it reaches "a", what it visits, and what the
// list holds afterwards.
struct WalkCase {
  const char* what;
  // Gets the list and items as arguments, so the table's lambdas need no captures.
  std::function<void(ComponentList<CanvasGroup>&, std::vector<CanvasGroup*>&)> atFirst;
  std::vector<std::string> visited;
  std::vector<std::string> after;
};

TEST_F(ComponentListTest, AWalkToleratesChangesMadeByItsCallback) {
  const WalkCase cases[] = {
      {"nothing", [](auto&, auto&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
      {"removes a later entry", [](auto& l, auto& it) { l.Remove(it[1]); }, {"a", "c"}, {"a", "c"}},
      {"removes itself", [](auto& l, auto& it) { l.Remove(it[0]); }, {"a", "b", "c"}, {"b", "c"}},
      {"destroys a later entry",
       [](auto&, auto& it) { engine::Object::DestroyImmediate(it[2]->gameObject()); },
       {"a", "b"},
       {"a", "b"}},
      {"adds an entry",
       [](auto& l, auto&) { l.Add(engine::GameObject::New("d")->AddComponent<CanvasGroup>()); },
       {"a", "b", "c"},
       {"a", "b", "c", "d"}},
      {"clears the list", [](auto& l, auto&) { l.Clear(); }, {"a"}, {}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A case may change the list or destroy its objects, so each starts from new entries.
    Fill();
    std::vector<CanvasGroup*> visited;
    list.ForEach([&](CanvasGroup* g) {
      visited.push_back(g);
      // items[0] is a, the first entry visited, so the change happens once, with b and c still
      // ahead.
      if (g == items[0]) c.atFirst(list, items);
    });
    EXPECT_EQ(Names(visited), c.visited);
    EXPECT_EQ(Names(list.Live()), c.after);
    EXPECT_EQ(list.size(), c.after.size()) << "emptied entries are dropped once the walk ends";
  }
}

TEST_F(ComponentListTest, ACallbackReturningFalseEndsTheWalk) {
  std::vector<CanvasGroup*> visited;
  list.ForEach([&](CanvasGroup* g) {
    visited.push_back(g);
    // True for a lets the walk go on; false at b ends it after b was visited, so c is not reached.
    return g != items[1];
  });
  EXPECT_EQ(Names(visited), (std::vector<std::string>{"a", "b"}));
  list.Remove(items[0]);  // no walk under way: removed at once
  EXPECT_EQ(Names(list.Live()), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
