#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/time/wall_clock.h"
#include "services/analytics/shushu_sdk_mgr.h"
#include "services/analytics/thinking_data_sink.h"
#include "support/analytics_probe.h"
#include "support/engine_fixture.h"

namespace services_test {
namespace {

class ShushuSdkMgrTest : public testing_support::EngineTest {
 protected:
  static constexpr double kDt = 0.25;
  // One launch: the manager made on first use, then its start on the next frame.
  ShushuSdkMgr* Launch() {
    engine::WallClock::SetStart({2026, 3, 1, 10, 0, 0});
    ShushuSdkMgr* mgr = ShushuSdkMgr::Instance();
    Step(1, kDt);
    return mgr;
  }
  static std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const testing_support::TrackedRecord& r : testing_support::TrackedEventsOwnProperties())
      out.push_back(r.name + " " + r.properties.dump());
    return out;
  }
};

// Its own ThinkingData start; the first-start flag holds on the first launch only, and the play
// counter goes on across launches.
TEST_F(ShushuSdkMgrTest, FirstStartFlagOnceAndPlaysCountedAcrossLaunches) {
  struct Launched {
    bool firstStart;
    int plays;
  };
  for (const Launched expected : {Launched{true, 1}, Launched{false, 2}}) {
    SCOPED_TRACE(expected.plays);
    RestartWorld();
    ShushuSdkMgr* mgr = Launch();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->isFirstStart, expected.firstStart);
    const ThinkingDataRecorder& td = ThinkingDataSink::Recorded();
    EXPECT_EQ(td.appId, "7b2c9e04f1a86d3b5c0e7f92a4d61b08");
    EXPECT_EQ(td.superProperties["is_firstStart"], expected.firstStart);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ShushuSdkMgr::kFirstStartPref, 1), 0);
    EXPECT_EQ(testing_support::TrackedUserProperties()["total_game_play"], expected.plays);
    EXPECT_EQ(Sent(), std::vector<std::string>{"app_open {\"is_resume\":false}"});
  }
}

TEST_F(ShushuSdkMgrTest, BackgroundClosesTheStretchAndTheReturnOpensAResumedOne) {
  Launch();
  Step(8, kDt);  // 2 s of play
  engine::Application::ReportPause(true);
  Step(40, kDt);  // 10 s in the background
  engine::Application::ReportPause(false);
  Step(4, kDt);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"app_open {\"is_resume\":false}",
                                              "app_close {\"duration\":2.25}",
                                              "app_open {\"is_resume\":true}"}));
}

}  // namespace
}  // namespace services_test
