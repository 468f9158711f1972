/*
 * Runs the review in two awaited steps, because launching needs the info that the request returns.
 * An error in the request ends the routine before the launch.
 */
#include "services/notifications/in_application_review_util.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/store_review.h"
#include "framework/tasks/game_tools.h"

// The routine is handed to GameTools to run, so callers need no object of their own and do not
// wait for the result.
void InApplicationReviewUtil::OpenReview() { GameTools::StartToolCoroutine(ReviewRoutine()); }

engine::Routine InApplicationReviewUtil::ReviewRoutine() {
  std::shared_ptr<engine::ReviewOperation> request = engine::StoreReview::RequestReviewFlow();
  co_await request;
  if (!request->error.empty()) {
    engine::Log::Info("requestFlowOperation Error:" + request->error);
    co_return;
  }
  std::shared_ptr<engine::ReviewOperation> launch =
      engine::StoreReview::LaunchReviewFlow(request->info);
  co_await launch;
  if (!launch->error.empty()) engine::Log::Error("requestFlowOperation Error:" + launch->error);
}
