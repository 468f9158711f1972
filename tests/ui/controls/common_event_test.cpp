/*
 * Checks which items CommonEvent::CallEvent raises for a key, both when called directly and when
 * reached by name through SendMessage. Each item's event gets a recorder from the fixture, so the
 * calls list shows what ran and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "switches_fixture.h"
#include "ui/controls/common_event.h"

namespace uicontrols_test {
namespace {

class CommonEventTest : public SwitchesTest {};

TEST_F(CommonEventTest, CallEventRaisesEveryItemOfTheExactKeyInOrder) {
  auto* events = NewPlain("events")->AddComponent<CommonEvent>();
  // The keys differ only in case or a trailing space, so trimming or case folding would raise
  // extra items. "Open" stands at 0 and 2, and both must run.
  const std::vector<std::string> keys{"Open", "open", "Open", "Open ", "OPEN"};
  events->EventItems.resize(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    events->EventItems[i].key = keys[i];
    events->EventItems[i].Event.AddListener(Note("item" + std::to_string(i)));
  }
  struct Case {
    std::string key;
    std::vector<std::string> raised;
  };
  const std::vector<Case> cases{
      {"Open", {"item0", "item2"}}, {"open", {"item1"}}, {"Open ", {"item3"}},
      {"OPEN", {"item4"}},          {"Ope", {}},         {"", {}}};
  for (const Case& c : cases) {
    calls.clear();
    events->CallEvent(c.key);
    EXPECT_EQ(Names(), c.raised) << "key '" << c.key << "'";
  }
}

TEST_F(CommonEventTest, CallEventByNameFromAMessage) {
  engine::GameObject* go = NewPlain("events");
  auto* events = go->AddComponent<CommonEvent>();
  events->EventItems.resize(1);
  events->EventItems[0].key = "hit";
  events->EventItems[0].Event.AddListener(Note("hit"));
  go->SendMessage("CallEvent", engine::MethodArg(std::string("hit")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"hit"}));
}

}  // namespace
}  // namespace uicontrols_test
