#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/app_state.h"
#include "engine/assets/resources.h"
#include "engine/time/wall_clock.h"
#include "framework/bus/gate.h"
#include "framework/bus/msg_manager.h"
#include "framework/bus/view_mediator.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "progression/collection/gift_setting.h"
#include "support/content_pack_test.h"

namespace gifts_test {

using json = nlohmann::ordered_json;
using engine::DateTime;
inline constexpr double kDt = 0.125;
inline constexpr auto kGameInfo = HSave::SaveType::eGameInfo;

// Counts the "GiftGet" notifications.
class GiftProbe : public MVC::Entrance::ViewMediator {
 public:
  GiftProbe() : ViewMediator(0x6F17) {}
  std::vector<uint32_t> ListReferNotification() override {
    return {MsgManager::GetMsg(GiftSetting::kGiftGetMsg)};
  }
  void HandleNotification(uint32_t) override { ++gets; }
  void HandleNotification(const std::shared_ptr<MVC::Interfaces::INotification>&) override {
    ++gets;
  }
  int gets = 0;
};

// One gift row as the asset writes it.
struct Row {
  std::string day;
  int time;
  std::string giftType;
  int giftValue;
};

// A gift in a built list, reduced to what the tests compare.
struct Gift {
  int time;
  int giftValue;
  bool received;
  int64_t targetTime;
  friend bool operator==(const Gift&, const Gift&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Gift& g) {
    return os << "{time " << g.time << ", value " << g.giftValue << ", received " << g.received
              << ", target " << g.targetTime << "}";
  }
};

inline std::vector<Gift> Gifts(const std::vector<GiftItem>& list) {
  std::vector<Gift> out;
  for (const GiftItem& g : list) out.push_back({g.time, g.giftValue, g.received, g.targetTime});
  return out;
}

// Seconds since the epoch of a UTC date and time.
inline int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime{y, mo, d, h, mi, s, 0}.ToUnixMillis() / 1000;
}

// A world with a throw-away content pack for the gift table, loaded saves, a wall clock and a
// probe on the bus.
class GiftTest : public testing_support::ContentPackTest {
 protected:
  // A new process: a new world, the same data folder, the wall clock at localStart.
  void Relaunch(const DateTime& localStart, int utcOffsetMinutes = 0) {
    probe.reset();  // the bus lives with the world
    RestartWorld();
    Launch(localStart, utcOffsetMinutes);
  }
  // The wall clock, the saves and the probe of a first launch.
  void Launch(const DateTime& localStart, int utcOffsetMinutes = 0) {
    GameTools::StartToolCoroutine(HSave::Load());
    ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, kDt));
    // Set once the saves are read, so that the clock reads localStart now.
    engine::WallClock::SetUtcOffsetMinutes(utcOffsetMinutes);
    engine::WallClock::SetStart(localStart.AddSeconds(-60.0 * utcOffsetMinutes));
    probe = std::make_shared<GiftProbe>();
    MVC::Entrance::Gate::Instance().RegisterMediator(probe);
  }

  void Table(const std::vector<Row>& rows) {
    json list = json::array();
    for (const Row& r : rows)
      list.push_back(
          {{"day", r.day}, {"time", r.time}, {"giftType", r.giftType}, {"giftValue", r.giftValue}});
    Write("Setting/GiftSetting.asset", json{{"type", "GiftSetting"}, {"giftItems", list}}.dump());
  }

  // Runs the table's Init to its end.
  void Init(GiftSetting& table, bool dayChange) {
    engine::Coroutine init = GameTools::StartToolCoroutine(table.Init(dayChange));
    ASSERT_TRUE(world->RunUntil([&] { return init.IsDone(); }, 10, kDt));
  }

  static void Save(int enterDay, int64_t lastEnterTime, int giftIndex) {
    HSave::SaveInt(GiftSetting::kEnterDayKey, enterDay, kGameInfo);
    HSave::SaveString(GiftSetting::kLastEnterTimeKey, std::to_string(lastEnterTime), kGameInfo);
    HSave::SaveInt(GiftSetting::kGiftIndexKey, giftIndex, kGameInfo);
  }
  static int SavedDay() { return HSave::LoadInt(GiftSetting::kEnterDayKey, -1, kGameInfo); }
  static std::string SavedStart() {
    return HSave::LoadString(GiftSetting::kLastEnterTimeKey, kGameInfo);
  }
  static int SavedIndex() { return HSave::LoadInt(GiftSetting::kGiftIndexKey, 0, kGameInfo); }

  std::shared_ptr<GiftProbe> probe;
};

}  // namespace gifts_test
