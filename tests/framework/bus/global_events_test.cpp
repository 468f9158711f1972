/*
 * Tests global events addressed by string key, and the two components that hold event items on
 * game objects. Listeners append tags to the fixture's log, so a comparison shows which ones fired
 * and in what order. Registration returns an index, and removal needs that index together with its
 * key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "framework/bus/h_global_event_core.h"
#include "framework/core/h_action.h"
#include "framework/bus/h_global_event_mono_item.h"
#include "framework/bus/single_item_event.h"
#include "support/engine_fixture.h"

namespace {
class GlobalEventsTest : public testing_support::EngineTest {
 protected:
  // The tag is copied into the callback, but the log is reached through the fixture, so the list
  // must not fire after the test ends.
  std::shared_ptr<engine::EventList<>> Listener(const std::string& tag) {
    auto list = std::make_shared<engine::EventList<>>();
    list->AddListener([this, tag] { seen.push_back(tag); });
    return list;
  }
  std::vector<std::string> seen;
};

TEST_F(GlobalEventsTest, IndexesRunOverAllKeysAndAreNeverReused) {
  EXPECT_EQ(HGlobalEventCore::Register("GameStart", Listener("a")), 1);
  EXPECT_EQ(HGlobalEventCore::Register("ClearMap", Listener("b")), 2);
  HGlobalEventCore::UnRegister("ClearMap", 2);
  // Index 2 was freed just above, yet the shared counter goes on to 3. A stale index therefore
  // cannot remove a newer listener.
  EXPECT_EQ(HGlobalEventCore::Register("ClearMap", Listener("c")), 3);
  // Index 3 belongs to "ClearMap". Key and index must both match, so listener c survives and fires
  // below.
  HGlobalEventCore::UnRegister("GameStart", 3);  // wrong key
  HGlobalEventCore::UnRegister("ClearMap", 2);   // already gone
  HGlobalEventCore::CallEvent("GameStart");
  HGlobalEventCore::CallEvent("ClearMap");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
}

TEST_F(GlobalEventsTest, AnyEventListenerHearsEveryKeyAfterTheRegistrations) {
  H_Action<const std::string&> any = [this](const std::string& key) { seen.push_back("any:" + key); };
  HGlobalEventCore::callAnyEvent() += any;
  HGlobalEventCore::Register("Boom", Listener("boom"));
  HGlobalEventCore::CallEvent("Boom");
  // The listener for any key hears this one too, though nothing is registered under it.
  HGlobalEventCore::CallEvent("NeverRegistered");
  HGlobalEventCore::callAnyEvent() -= any;
  HGlobalEventCore::CallEvent("Boom");
  EXPECT_EQ(seen, (std::vector<std::string>{"boom", "any:Boom", "any:NeverRegistered", "boom"}));
}

TEST_F(GlobalEventsTest, ListenersMayUnregisterDuringAFiring) {
  int second = 0;
  auto first = std::make_shared<engine::EventList<>>();
  // Index 2 is what `other` receives below, as the second registration of this test. It is removed
  // before its turn, so it must not fire in the same call.
  first->AddListener([&] { HGlobalEventCore::UnRegister("k", 2); });
  auto other = std::make_shared<engine::EventList<>>();
  other->AddListener([&] { ++second; });
  HGlobalEventCore::Register("k", first);
  HGlobalEventCore::Register("k", other);
  HGlobalEventCore::CallEvent("k");
  EXPECT_EQ(second, 0);
}

TEST_F(GlobalEventsTest, MonoItemRegistersWhileEnabledWithFreshIndexes) {
  auto* go = engine::GameObject::New("Listener");
  // Kept inactive while the component is added and filled, since items register at the moment the
  // object is enabled.
  go->SetActive(false);
  auto* item = go->AddComponent<HGlobalEventMonoItem>();
  HGlobalEventItem entry;
  entry.key = "GameFinish";
  entry.callBack->AddListener([this] { seen.push_back("finish"); });
  item->items.push_back(entry);
  go->SetActive(true);
  EXPECT_EQ(item->items[0].callBackIndex, 1);
  // Disabling takes the registration back, so the event goes unheard until the object is enabled
  // again under a new index.
  go->SetActive(false);
  HGlobalEventCore::CallEvent("GameFinish");
  EXPECT_TRUE(seen.empty());
  go->SetActive(true);
  EXPECT_EQ(item->items[0].callBackIndex, 2);
  HGlobalEventCore::CallEvent("GameFinish");
  EXPECT_EQ(seen, std::vector<std::string>{"finish"});
}

TEST_F(GlobalEventsTest, SingleItemEventMatchesKeysExactly) {
  auto* owner = engine::GameObject::New("Point")->AddComponent<SingleItemEvent>();
  for (const char* key : {"Trigger", "trigger", "Trigger"}) {
    HGlobalEventItem entry;
    entry.key = key;
    // The count is taken before the item is added, which gives the tags Trigger0, trigger1 and
    // Trigger2.
    std::string tag = key + std::to_string(owner->items.size());
    entry.callBack->AddListener([this, tag] { seen.push_back(tag); });
    owner->items.push_back(entry);
  }
  // Every item with the exact key fires, in list order; the lower-case one is skipped.
  owner->CallEvent("Trigger");
  EXPECT_EQ(seen, (std::vector<std::string>{"Trigger0", "Trigger2"}));
}

}  // namespace
