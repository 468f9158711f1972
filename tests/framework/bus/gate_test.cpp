/*
 * Tests message ids and the delivery of notifications to mediators through the gate.
 * RecordingMediator writes each registration, removal and plain, int or string message as a tagged
 * line into a log shared by the whole fixture. Comparing that log therefore checks both who was
 * called and in what order. Several tests clear it after registering, so that only deliveries
 * remain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/bus/gate.h"
#include "framework/bus/msg_manager.h"
#include "framework/bus/nhandle_attribute.h"
#include "framework/bus/view.h"
#include "support/engine_fixture.h"

namespace {
using MVC::Entrance::ViewMediator;
using MVC::Interfaces::INotification;
using MVC::Interfaces::NotificationParameter;

// Records what it receives, tagged with its name.
class RecordingMediator : public ViewMediator {
 public:
  // The log is held by reference and must outlive the mediator; the fixture's `seen` serves for
  // this.
  RecordingMediator(uint32_t id, std::vector<uint32_t> interests, std::vector<std::string>& log, std::string tag)
      : ViewMediator(id), interests_(std::move(interests)), log_(log), tag_(std::move(tag)) {}
  std::vector<uint32_t> ListReferNotification() override { return interests_; }
  void OnRegister() override { log_.push_back(tag_ + ":register"); }
  void OnRemove() override { log_.push_back(tag_ + ":remove"); }
  // The hook runs after the line is written, so whatever it causes appears later in the log. The
  // other overloads do not call it.
  void HandleNotification(uint32_t id) override {
    log_.push_back(tag_ + ":" + std::to_string(id));
    if (onHandle) onHandle();
  }
  // The letter shows which overload ran: value 5 on message 7 gives "once:7i5", while a string
  // would be marked with s.
  void HandleNotification(uint32_t id, int v) override { log_.push_back(tag_ + ":" + std::to_string(id) + "i" + std::to_string(v)); }
  void HandleNotification(uint32_t id, const std::string& v) override { log_.push_back(tag_ + ":" + std::to_string(id) + "s" + v); }
  // Keeps the notification itself instead of logging it, so a test can check the identity of its
  // parameter.
  void HandleNotification(const std::shared_ptr<INotification>& n) override { lastNotification = n; }

  std::vector<uint32_t> interests_;
  std::vector<std::string>& log_;
  std::string tag_;
  std::function<void()> onHandle;
  std::shared_ptr<INotification> lastNotification;
};

class GateTest : public testing_support::EngineTest {
 protected:
  std::shared_ptr<RecordingMediator> Make(uint32_t id, std::vector<uint32_t> interests, const std::string& tag) {
    return std::make_shared<RecordingMediator>(id, std::move(interests), seen, tag);
  }
  std::vector<std::string> seen;
};

// A name takes the next number when first asked for and keeps it. After a restart the count begins
// at 1000 again, so "GameFaild" moves from 1001 to 1000 and ids must not be kept across worlds.
TEST_F(GateTest, IdsFollowFirstUseFromOneThousandPerWorld) {
  EXPECT_EQ(MsgManager::GetMsg("GameStart"), 1000u);
  EXPECT_EQ(MsgManager::GetMsg("GameFaild"), 1001u);
  EXPECT_EQ(MsgManager::GetMsg("GameStart"), 1000u);
  EXPECT_EQ(MsgManager::msgDic().size(), 2u);
  EXPECT_EQ(NHandleAttribute("OnCoinUpdate").Notification, 1002u);  // named when read
  EXPECT_EQ(MsgManager::GetMsg("gamestart"), 1003u);                // case-sensitive
  RestartWorld();
  EXPECT_EQ(MsgManager::GetMsg("GameFaild"), 1000u);
}

TEST_F(GateTest, DeliveryInRegistrationOrderWithDuplicateInterests) {
  auto& gate = Gate::Instance();
  // Listing 7 twice means two deliveries for each send, both before the next mediator's turn.
  gate.RegisterMediator(Make(1, {7, 7}, "twice"));
  gate.RegisterMediator(Make(2, {7}, "once"));
  gate.RegisterMediator(Make(3, {}, "deaf"));
  EXPECT_TRUE(gate.HasMediator(3));
  seen.clear();
  gate.SendNotification(7u);
  gate.SendNotification(7u, 5);
  // No mediator listed 8, so this send adds nothing to the log.
  gate.SendNotification(8u);
  EXPECT_EQ(seen, (std::vector<std::string>{"twice:7", "twice:7", "once:7", "twice:7i5", "twice:7i5", "once:7i5"}));
}

TEST_F(GateTest, OccupiedIdIgnoredAndRemovalSilencesTheMediator) {
  auto& gate = Gate::Instance();
  auto first = Make(1, {7, 9}, "first");
  gate.RegisterMediator(first);
  // The id is taken, so this mediator is dropped without its OnRegister being called.
  gate.RegisterMediator(Make(1, {7}, "second"));
  EXPECT_EQ(gate.RetrieveMediator(1), first);
  EXPECT_EQ(seen, std::vector<std::string>{"first:register"});
  // Removal has to undo the interests noted at registration. Going by the new list would leave 7
  // observed, and the send below would still reach the mediator.
  first->interests_ = {9};  // its list changed since registration
  gate.RemoveMediator(1);
  gate.RemoveMediator(1);
  EXPECT_EQ(seen.back(), "first:remove");
  seen.clear();
  gate.SendNotification(7u);
  gate.SendNotification(9u);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(MVC::Core::View::Instance().ObservedIds().empty());
}

TEST_F(GateTest, HandlersMayRemoveMediatorsDuringDelivery) {
  auto& gate = Gate::Instance();
  auto killer = Make(1, {7}, "killer");
  gate.RegisterMediator(killer);
  gate.RegisterMediator(Make(2, {7}, "victim"));
  // The victim is registered second, so it is removed while message 7 is on its way to it. It logs
  // its removal but not the message.
  killer->onHandle = [&] { gate.RemoveMediator(2); };
  seen.clear();
  gate.SendNotification(7u);
  EXPECT_EQ(seen, (std::vector<std::string>{"killer:7", "victim:remove"}));
}

TEST_F(GateTest, ArrayFormHandsOverTheVeryArray) {
  auto& gate = Gate::Instance();
  auto m = Make(1, {7}, "m");
  gate.RegisterMediator(m);
  // The shared pointer is compared later, so a copy with equal contents would fail the check.
  auto params = std::make_shared<std::vector<std::any>>(std::vector<std::any>{1, std::string("x")});
  gate.SendNotification(7u, params);
  ASSERT_TRUE(m->lastNotification);
  EXPECT_EQ(m->lastNotification->NotifyId(), 7u);
  EXPECT_EQ(m->lastNotification->Parameter(), params);
  EXPECT_EQ(m->lastNotification->ToString(), "Notification ID: 7");
  // An empty parameter still goes through the notification form, replacing the one stored before
  // and carrying null.
  gate.SendNotification(7u, NotificationParameter());
  EXPECT_EQ(m->lastNotification->Parameter(), nullptr);
}

}  // namespace
