#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/async_operation.h"
#include "engine/scene/world_system.h"

namespace engine {

// What the store hands back for a launch of its review flow.
struct ReviewInfo {
  int token = 0;
};

// A step of the store's review flow; `error` is empty on success.
class ReviewOperation : public AsyncOperation {
 public:
  std::string error;
  ReviewInfo info;
};

// The store's in-app review service. Requests complete within the call; tests script a failure
// of the next request or launch. Whether a dialog shows is the store's business, so the stand-in
// only records the flow.
class StoreReview : public WorldSystem {
 public:
  static std::shared_ptr<ReviewOperation> RequestReviewFlow();
  static std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

  static void FailNextRequest(std::string error);
  static void FailNextLaunch(std::string error);
  // "request", "launch" in call order, with ":" + the error for a failed step.
  static const std::vector<std::string>& Calls();
  static int LaunchedCount();

 private:
  std::optional<std::string> requestError_, launchError_;
  std::vector<std::string> calls_;
  int nextToken_ = 1;
  int launched_ = 0;
};

}  // namespace engine
