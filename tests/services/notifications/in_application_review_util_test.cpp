/*
 * Runs the store review flow against a recorded StoreReview: a request comes first, and a launch
 * follows only if the request succeeded. OpenReview returns before the flow is done, so frames are
 * stepped before the calls are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/store_review.h"
#include "services/notifications/in_application_review_util.h"
#include "support/engine_fixture.h"

namespace services_test {
namespace {

using engine::StoreReview;

class StoreReviewTest : public testing_support::EngineTest {};

TEST_F(StoreReviewTest, ReviewFlowOutcomes) {
  struct Case {
    const char* label;
    const char* requestError;
    const char* launchError;
    std::vector<std::string> calls;
    int launched;
    // The two failures share a message prefix but not a level: a failed request is logged as Info,
    // a failed launch as Error.
    engine::LogType logType;
    const char* logged;  // "" for nothing
  };
  const Case cases[] = {
      {"success", "", "", {"request", "launch"}, 1, engine::LogType::Info, ""},
      {"request fails",
       "NETWORK_ERROR",
       "",
       {"request:NETWORK_ERROR"},
       0,
       engine::LogType::Info,
       "requestFlowOperation Error:NETWORK_ERROR"},
      {"launch fails",
       "",
       "PLAY_STORE_NOT_FOUND",
       {"request", "launch:PLAY_STORE_NOT_FOUND"},
       0,
       engine::LogType::Error,
       "requestFlowOperation Error:PLAY_STORE_NOT_FOUND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RestartWorld();
    // Failures are armed after the restart and before OpenReview, and an empty string arms none.
    if (*c.requestError) StoreReview::FailNextRequest(c.requestError);
    if (*c.launchError) StoreReview::FailNextLaunch(c.launchError);
    InApplicationReviewUtil::OpenReview();
    Step(4, 0.125);
    EXPECT_EQ(StoreReview::Calls(), c.calls);
    EXPECT_EQ(StoreReview::LaunchedCount(), c.launched);
    if (*c.logged) {
      EXPECT_TRUE(log->Contains(c.logType, c.logged));
    } else {
      EXPECT_FALSE(log->Contains("requestFlowOperation Error"));
    }
  }
}

// Two asks in the same frame are neither merged nor dropped.
TEST_F(StoreReviewTest, EachAskOpensTheFlowAgain) {
  InApplicationReviewUtil::OpenReview();
  InApplicationReviewUtil::OpenReview();
  Step(4, 0.125);
  EXPECT_EQ(StoreReview::LaunchedCount(), 2);
}

}  // namespace
}  // namespace services_test
