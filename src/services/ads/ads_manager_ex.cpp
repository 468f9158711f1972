/*
 * Passes game code's ad requests to the policy and brings the answers back. A rewarded request
 * leaves its type and source in AdsInit, where the reward dispatcher reads them once the ad
 * closes. An interstitial request parks its two callbacks in a shared slot, and the HandOver
 * routine polls that slot until an answer is recorded or the wait runs out. The slot holds one
 * request at a time.
 */
#include "services/ads/ads_manager_ex.h"

#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "engine/time/time.h"
#include "framework/core/world_local.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_manager.h"
#include "services/ads/ads_init.h"
#include "services/ads/ads_manager.h"
#include "ui/framework/ui_helper.h"

namespace {
struct HandOverState {
  bool callEndEvent = false;
  bool failed = false;
  H_Action<> finishCallback;
  H_Action<> failedCallback;
};
HandOverState& S() { return framework::WorldLocal<HandOverState>(); }

constexpr float kRewardLoadWait = 2;
constexpr float kAnswerWait = 2;

// The policy's m_onAdWatingWnd is a callback that returns the wait, so the constant needs a
// function around it.
float RewardLoadWait() { return kRewardLoadWait; }

// The panel goes down before the caller's callback runs, so a panel opened by that callback stays
// up.
void RewardFailed(H_Action<std::string> callerFailed, std::string error) {
  UIHelper::HideWaitPanel();
  UIHelper::ShowTipes("Ad Error");
  if (callerFailed) callerFailed(error);
}
}  // namespace

bool& AdsManagerEX::callEndEvent() { return S().callEndEvent; }
bool& AdsManagerEX::failed() { return S().failed; }
H_Action<>& AdsManagerEX::finishCallback() { return S().finishCallback; }
H_Action<>& AdsManagerEX::failedCallback() { return S().failedCallback; }

void AdsManagerEX::TryShowRewardAds(AdsManager* policy, AdType type, H_Action<std::string> failed,
                                    std::any source) {
  // Stored before the policy is asked: the dispatcher takes no arguments and finds the purpose and
  // source only here.
  AdsInit::adType() = type;
  AdsInit::mFromSource() = source;
  UIHelper::ShowWaitPanel("");
  if (!policy) {
    engine::Log::Error("AdsManagerEX: no ad policy");
    RewardFailed(std::move(failed), "error");
    return;
  }
  // Removed before it is added, so repeated requests leave one subscription; a second would grant
  // the same ad twice.
  const H_Action<> dispatcher(&AdsInit::OnRewardPlayFinsish);
  policy->m_onRewardAdDidClose -= dispatcher;
  policy->m_onRewardAdDidClose += dispatcher;
  policy->m_onAdWatingWnd = H_ActionR<float>(&RewardLoadWait);
  policy->TryShowRewardAds(AdTypeName(type), SongManager::currentPage(), "",
                           H_Action<std::string>([failed](std::string error) {
                             RewardFailed(failed, std::move(error));
                           }),
                           std::move(source), true);
}

void AdsManagerEX::ShowInterstitialVideo(AdsManager* policy, AdType type, H_Action<> finish,
                                         H_Action<> failed, bool wait) {
  ShowInterstitialVideoWithPage(policy, type, SongManager::currentPage(), std::move(finish),
                                std::move(failed), wait);
}

void AdsManagerEX::ShowInterstitialVideoWithPage(AdsManager* policy, AdType type,
                                                 const std::string& page, H_Action<> finish,
                                                 H_Action<> failed, bool wait) {
  HandOverState& s = S();
  // Cleared before the policy is called, because it answers inside the call; clearing afterwards
  // would erase that answer.
  s.callEndEvent = false;
  s.finishCallback = std::move(finish);
  s.failedCallback = std::move(failed);
  if (policy) {
    // These callbacks only record the result. The caller's own callbacks run later, from HandOver.
    policy->ShowInterstitialVideo(AdTypeName(type), page, "", H_Action<>([] {
                                    S().callEndEvent = true;
                                    S().failed = false;
                                  }),
                                  H_Action<>([] {
                                    S().callEndEvent = true;
                                    S().failed = true;
                                  }),
                                  wait);
  } else {
    engine::Log::Error("AdsManagerEX: no ad policy");
    s.callEndEvent = true;
    s.failed = true;
  }
  GameTools::StartToolCoroutine(HandOver());
}

engine::Routine AdsManagerEX::HandOver() {
  float timer = 0;
  // An answer already recorded skips the loop without waiting a frame. Otherwise it ends once the
  // summed frame times exceed 2 s: frames of 0.5 s give five passes, as 2.0 still continues.
  while (!S().callEndEvent && timer <= kAnswerWait) {
    timer += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // Copied: a callback may start the next request.
  H_Action<> callback = S().failed ? S().failedCallback : S().finishCallback;
  if (callback) callback();
}

void AdsManagerEX::CacheReward(AdsManager* policy) {
  // Without a policy or a wired network there is nothing to load from, so the call does nothing.
  if (!policy || !policy->mAdNetwork) return;
  if (!policy->mAdNetwork->isAdVideoAvailable()) policy->mAdNetwork->cacheAdVideo();
}

void AdsManagerEX::CacheIntersition(AdsManager* policy) {
  if (!policy || !policy->mAdNetwork) return;
  if (!policy->mAdNetwork->isInterstitialVideoAvailable())
    policy->mAdNetwork->cacheInterstitialVideo();
}
