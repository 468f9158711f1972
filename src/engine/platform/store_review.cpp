/*
 * Plays the store's two-step review flow within the calls themselves. A successful request yields
 * a token, and a launch needs info carrying one. Both steps add to the call list and return an
 * already completed operation.
 */
#include "engine/platform/store_review.h"

#include "engine/backend/transcript.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
StoreReview& Sys() { return World::Current().System<StoreReview>(); }

// A scripted error is used once: reading it clears it, so it does not affect the call after.
std::string Take(std::optional<std::string>& scripted) {
  std::string error = scripted.value_or("");
  scripted.reset();
  return error;
}
}  // namespace

std::shared_ptr<ReviewOperation> StoreReview::RequestReviewFlow() {
  StoreReview& s = Sys();
  auto op = std::make_shared<ReviewOperation>();
  op->error = Take(s.requestError_);
  // Tokens start at 1 and a failed request keeps 0, the value LaunchReviewFlow rejects.
  if (op->error.empty()) op->info.token = s.nextToken_++;
  s.calls_.push_back(op->error.empty() ? "request" : "request:" + op->error);
  op->Complete();
  return op;
}

std::shared_ptr<ReviewOperation> StoreReview::LaunchReviewFlow(const ReviewInfo& info) {
  StoreReview& s = Sys();
  auto op = std::make_shared<ReviewOperation>();
  // Info with token 0 fails before Take runs, so a scripted launch error stays pending for the
  // next launch with a token.
  op->error = info.token == 0 ? std::string("invalid review info") : Take(s.launchError_);
  op->info = info;
  s.calls_.push_back(op->error.empty() ? "launch" : "launch:" + op->error);
  if (op->error.empty()) {
    ++s.launched_;
    Transcript::Line("store: review flow launched");
  }
  op->Complete();
  return op;
}

void StoreReview::FailNextRequest(std::string error) { Sys().requestError_ = std::move(error); }
void StoreReview::FailNextLaunch(std::string error) { Sys().launchError_ = std::move(error); }
const std::vector<std::string>& StoreReview::Calls() { return Sys().calls_; }
int StoreReview::LaunchedCount() { return Sys().launched_; }

}  // namespace engine
