/*
 * Checks how a resource server is picked: the configured addresses are probed for a version file,
 * and the first to answer is handed to the callback. The tests set platform, pre mode and server
 * lists through global state before the probe starts, then read the outcome from the callback and
 * from NetworkTools' shared fields. A separate table checks the time stamp text.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "framework/net/clock_text.h"
#include "framework/net/net_fixture.h"
#include "framework/net/network_tools.h"
#include "framework/net/scripted_http_server.h"
#include "framework/resources/resource_const.h"

namespace {
using nettest::Answer;

class ProbeTest : public nettest::NetTest {
 protected:
  std::vector<std::string> Probe() {
    std::vector<std::string> chosen;
    GameTools::StartToolCoroutine(
        NetworkTools::CheckUrlTime([&](std::string url) { chosen.push_back(url); }));
    EXPECT_TRUE(StepUntil([&] { return !chosen.empty(); }));
    // Stepping on after the first answer lets a wrongly repeated choice arrive, which the
    // comparison with one-element lists would catch.
    Settle();
    return chosen;
  }
  void Configure(const std::string& servers, const std::string& preServers = "") {
    ResourceJsonData data;
    data.ResServer = servers;
    data.PreResServer = preServers;
    ResJsonParent json;
    json.data = data;
    ResourceConst::ResJson() = json;
  }
};

TEST_F(ProbeTest, TheFirstAnsweringServerWins) {
  nettest::ScriptedHttpServer server(
      {{"/Android/version.txt", [](auto&) { return Answer(200, "OK", "1.0"); }}});
  nettest::Listener closed(/*listen=*/false);
  std::string dead = "http://127.0.0.1:" + std::to_string(closed.port()) + "/";
  std::string live = server.Url("/");
  engine::Application::set_platform(engine::RuntimePlatform::Android);
  Configure(dead + "," + live);

  EXPECT_EQ(Probe(), std::vector<std::string>{live});
  EXPECT_EQ(NetworkTools::urlArray(), (std::vector<std::string>{dead, live}));
  EXPECT_EQ(NetworkTools::platformPre(), "Android/");
  EXPECT_EQ(NetworkTools::currentUrl(), live);
  // The dead entry counts as checked too, so two entries give 2.
  EXPECT_EQ(NetworkTools::checkCount(), 2);
  auto asked = server.received();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].path.rfind("/Android/version.txt?v=", 0), 0u) << asked[0].path;
  EXPECT_TRUE(log->Contains(engine::LogType::Error,
                            "NetworkTools.CheckUrlTime " + dead + "Android/version.txt"));

  // Pre mode reads its own list; with no server answering, the first of the list is chosen.
  ResourceConst::PreMode() = true;
  // The live server sits in the ordinary list, so choosing dead shows that the pre list was the
  // one used.
  Configure(live, dead + "," + dead + "x/");
  EXPECT_EQ(Probe(), std::vector<std::string>{dead});
  EXPECT_EQ(NetworkTools::currentUrl(), "");
  EXPECT_EQ(NetworkTools::checkCount(), 2);
}

TEST_F(ProbeTest, WithoutConfigurationOneEmptyEntryIsCheckedAndChosen) {
  engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
  // The prefix is shared state that an earlier test may have left as Android/.
  NetworkTools::platformPre() = "";
  EXPECT_EQ(Probe(), std::vector<std::string>{""});
  EXPECT_EQ(NetworkTools::urlArray(), std::vector<std::string>{""});
  EXPECT_EQ(NetworkTools::checkCount(), 1);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "NetworkTools.CheckUrlTime version.txt"));
}

TEST(ProbeStampTest, RepeatsTheMinuteWhereTheMonthWouldBe) {
  // Traced for the first case: year 2024, minute 07, day 05, hour 14 as 02, then minute 07 and
  // second 09. Hours run on a twelve-hour clock, so 0 and 12 both print 12, and the month appears
  // nowhere.
  struct Case {
    int year, month, day, hour, minute, second;
    const char* stamp;
  } cases[] = {
      {2024, 3, 5, 14, 7, 9, "20240705020709"},
      {2023, 12, 31, 0, 59, 0, "20235931125900"},
      {2025, 1, 1, 12, 0, 5, "20250001120005"},
  };
  for (const Case& c : cases) {
    std::tm t{};
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    EXPECT_EQ(framework::net::ProbeStamp(t), c.stamp);
  }
}

}  // namespace
