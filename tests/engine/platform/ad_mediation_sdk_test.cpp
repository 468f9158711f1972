/*
 * Drives the ad SDK through scripts and checks what it reports back. The fixture subscribes to the
 * callbacks of two ad formats and turns them into lines of text in one shared list, so a test can
 * compare both what happened and in which order. Scripts arrive either inside an input script file
 * or straight through ApplyScript, and decide how later loads and shows end. The last test reads
 * the device journal instead of the callbacks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/file_io.h"
#include "engine/input/input_script_player.h"
#include "engine/platform/ad_mediation_sdk.h"
#include "engine/platform/device_journal.h"
#include "support/engine_fixture.h"

namespace {

using engine::AdFormat;
using engine::AdMediationSdk;
using Lines = std::vector<std::string>;

// Notes every callback of the rewarded and interstitial formats as "<format> <callback>".
class AdSdkTest : public testing_support::EngineTest {
 protected:
  // The lambdas hold the format name by value because the local string ends with its round of the
  // loop. They write to seen through this, which lets both formats share one list and keeps their
  // relative order.
  void SetUp() override {
    EngineTest::SetUp();
    for (AdFormat f : {AdFormat::Rewarded, AdFormat::Interstitial}) {
      const std::string name = engine::AdFormatName(f);
      // Taken by reference, so that the subscriptions below are added to the SDK's own callbacks.
      auto& cb = AdMediationSdk::Callbacks(f);
      using Info = engine::Delegate<void(const std::string&, const engine::AdInfo&)>;
      cb.loaded += Info([this, name](const std::string&, const engine::AdInfo&) {
        seen.push_back(name + " loaded");
      });
      cb.loadFailed += engine::Delegate<void(const std::string&, const engine::AdError&)>(
          [this, name](const std::string&, const engine::AdError& e) {
            seen.push_back(name + " loadFailed " + std::to_string(e.code));
          });
      cb.displayed += Info([this, name](const std::string&, const engine::AdInfo& i) {
        // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
        std::ostringstream revenue;
        revenue << i.revenue;
        seen.push_back(name + " displayed " + revenue.str());
      });
      cb.displayFailed +=
          engine::Delegate<void(const std::string&, const engine::AdError&, const engine::AdInfo&)>(
              [this, name](const std::string&, const engine::AdError&, const engine::AdInfo&) {
                seen.push_back(name + " displayFailed");
              });
      cb.clicked += Info([this, name](const std::string&, const engine::AdInfo&) {
        seen.push_back(name + " clicked");
      });
      cb.hidden += Info([this, name](const std::string&, const engine::AdInfo&) {
        seen.push_back(name + " hidden");
      });
      cb.rewardReceived += engine::Delegate<void(const std::string&, const engine::AdReward&,
                                                 const engine::AdInfo&)>(
          [this, name](const std::string&, const engine::AdReward&, const engine::AdInfo&) {
            seen.push_back(name + " reward");
          });
    }
  }
  Lines seen;
};

TEST_F(AdSdkTest, TheInputScriptDecidesHowLoadsAndShowsEnd) {
  const std::string path = (dataDir / "input.json").string();
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before it is played. Entries under "load" are standing answers for a format; those under the
  // queue keys are used up one per call, so the first rewarded show is the skipped one and the
  // second the completed one.
  std::ofstream(path) << R"({"events": [], "ads": {
      "load": {"interstitial": {"fill": false, "delay": 0, "code": 204}},
      "queue_load": {"rewarded": [{"delay": 1}]},
      "queue_show": {"rewarded": [{"kind": "skip", "close_after": 1, "revenue": 0.5},
                                  {"kind": "complete", "click": true, "reward_after": 1, "close_after": 2}]}}})";
  std::string error;
  ASSERT_TRUE(engine::PlayInputScriptFile(path, error)) << error;
  AdMediationSdk::LoadAd(AdFormat::Interstitial, "i");
  AdMediationSdk::LoadAd(AdFormat::Rewarded, "r");
  RunFor(1.5, 0.25);
  // The interstitial is answered without delay and the rewarded ad after one second, so the
  // failure comes first although both were requested together.
  EXPECT_EQ(seen, (Lines{"interstitial loadFailed 204", "rewarded loaded"}));
  seen.clear();
  AdMediationSdk::ShowAd(AdFormat::Rewarded, "r");
  RunFor(2, 0.25);
  // A skipped show closes without a reward line in between.
  EXPECT_EQ(seen, (Lines{"rewarded displayed 0.5", "rewarded hidden"}));
  // Showing uses the ad up, so it has to be loaded again before the second show.
  EXPECT_FALSE(AdMediationSdk::IsAdReady(AdFormat::Rewarded, "r"));
  seen.clear();
  // The load queue held one entry, so this load falls back on the SDK's ordinary behaviour, which
  // fills.
  AdMediationSdk::LoadAd(AdFormat::Rewarded, "r");
  RunFor(1, 0.25);
  AdMediationSdk::ShowAd(AdFormat::Rewarded, "r");
  RunFor(3, 0.25);
  // The second show entry names no revenue and 0.002 is reported. Its click comes at the start,
  // the reward after one second and the close after two, all within the three seconds run.
  EXPECT_EQ(seen, (Lines{"rewarded loaded", "rewarded displayed 0.002", "rewarded clicked",
                         "rewarded reward", "rewarded hidden"}));
  // Showing an ad that is not ready fails its display.
  seen.clear();
  // The interstitial's load ended in 204, so there is nothing to show.
  AdMediationSdk::ShowAd(AdFormat::Interstitial, "i");
  Step(1, 0.25);
  EXPECT_EQ(seen, Lines{"interstitial displayFailed"});
}

TEST_F(AdSdkTest, AMalformedAdsScriptIsRefusedWholeWithItsReason) {
  struct Case {
    const char* script;
    const char* error;
  };
  // The scripts here are what stands under "ads" in an input script. A code must be a whole number
  // that fits its type: both 2.5 and 1e300 parse as JSON numbers but are refused.
  const Case cases[] = {
      {R"({"load": {"video": {}}})", "unknown ad format \"video\""},
      {R"({"queue_show": {"rewarded": [{"kind": "later"}]}})", "unknown show kind \"later\""},
      {R"({"load": {"rewarded": {"delay": "soon"}}})", "bad value for \"delay\""},
      {R"({"queue_load": {"rewarded": {"fill": true}}})", "a queue must be an array"},
      {R"({"load": {"rewarded": {"code": 1e300}}})", "bad value for \"code\""},
      {R"({"show": {"interstitial": {"code": 2.5}}})", "bad value for \"code\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AdMediationSdk::ApplyScript(nlohmann::json::parse(c.script), error)) << c.script;
    // The text is compared in full, quotes included, so rewording a message in the SDK means
    // changing this table.
    EXPECT_EQ(error, c.error);
  }
  // Nothing of a refused script was applied: loads still fill.
  std::string error;
  // The valid "rewarded" part sorts before the unknown "video" in the parsed object. A reader that
  // applied parts as it went would already have turned filling off when it met the error.
  EXPECT_FALSE(AdMediationSdk::ApplyScript(
      nlohmann::json::parse(R"({"load": {"rewarded": {"fill": false}, "video": {}}})"), error));
  AdMediationSdk::LoadAd(AdFormat::Rewarded, "r");
  RunFor(1, 0.25);
  EXPECT_EQ(seen, Lines{"rewarded loaded"});
}

TEST_F(AdSdkTest, RequestsThatWouldLeaveTheDeviceAreJournalledOneJsonObjectALine) {
  // The call itself is journalled, but the key must not be: the last check searches the raw text
  // for it.
  AdMediationSdk::SetSdkKey("do-not-write-me");
  AdMediationSdk::InitializeSdk();
  AdMediationSdk::LoadAd(AdFormat::Rewarded, "r");
  AdMediationSdk::ShowMediationDebugger();  // stays on the device
  const auto text =
      engine::ReadWholeFile(engine::DeviceJournal::PathOf(AdMediationSdk::kJournalFile));
  ASSERT_TRUE(text);
  Lines calls;
  std::istringstream lines(*text);
  // Parsing line by line also proves the layout, as parse throws on a line that is not one
  // complete JSON value.
  for (std::string line; std::getline(lines, line);)
    calls.push_back(nlohmann::json::parse(line)["call"]);
  // The order is that of the calls, and the debugger call is absent. A load carries its format in
  // the call name.
  EXPECT_EQ(calls, (Lines{"SetSdkKey", "InitializeSdk", "Load_rewarded"}));
  EXPECT_EQ(text->find("do-not-write-me"), std::string::npos);
}

}  // namespace
