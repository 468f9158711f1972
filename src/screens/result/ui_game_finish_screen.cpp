/*
 * Shows the result of a finished run, pays its coins once and leads on to another song. Opening
 * resets the payment and starts two routines, one that reveals Next and one that plays the cups;
 * both check isClose after waiting, so closing the view quiets them. Next and the luck draw share
 * paid_ through PayOnce, and both continue with PlayGame, which shows the loading screen and
 * requests the download. The watch on currentItem reports the outcome to DownloadCallback, which
 * enters the game or falls back.
 */
#include "screens/result/ui_game_finish_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "progression/collection/buff_manager.h"
#include "progression/scoring/scoreboard.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/game_core_v11.h"
#include "screens/offers/ui_shop_ads_screen.h"
#include "services/ads/ads_manager.h"
#include "services/ads/ads_manager_ex.h"
#include "ui/controls/button_click.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_GameFinishManager);
ENGINE_REGISTER(UI_GameFinishView);
NHANDLE_REGISTER(UI_GameFinishView);

namespace {
constexpr HSave::SaveType kGameInfo = HSave::SaveType::eGameInfo;

// Ignores null and songs the player already has, so it can be called again for the same song, as
// opening and Next both do.
void OwnIfNeeded(const SongManager::SongItemPtr& song) {
  if (song && !SongManager::GetSongState(song)->has) SongManager::AddSong(song, -1);
}
}  // namespace

SongManager::SongItemPtr UI_GameFinishView::GetNext() {
  // Looked up from the current level at each call, so the answer changes when the level does. It
  // can be null, and callers that depend on a song check for that.
  return SongManager::GetSongItemByLevel(HGameManager::currentLevel());
}

int UI_GameFinishView::Payout() {
  const int coins = Scoreboard::gameinCoin();
  const float buff = BuffManager::GetBuffValue(ValueAddType::eCoin);
  // The buff is a percentage and its share is rounded to the nearest coin by adding 0.5 before the
  // cut: 25 coins at 50 percent give 12.5, rounded to 13, so 38 in all.
  return coins + static_cast<int>(buff / 100.0f * static_cast<float>(coins) + 0.5f);
}

int UI_GameFinishView::RandomHeroOf(const SongManager::SongItemPtr& song) {
  if (!song) return -1;
  std::string key;
  // Songs from the track list use the key stored for the last level, the others a key made from
  // their name. A missing song, rules object, key or saved value all give -1.
  if (song->inTrackList) {
    GameCore_V11* rules = GameCore_V11::Instance();
    if (!rules) return -1;
    auto it = rules->songRandomKeyDic.find(HGameManager::lastLevel());
    if (it == rules->songRandomKeyDic.end()) return -1;
    key = it->second;
  } else {
    // The spelling is part of the saved key; changing it would make existing entries unreachable.
    key = "Ramdom_" + song->disName;
  }
  return HSave::LoadInt(key, -1, HSave::SaveType::eSongRandomState);
}

void UI_GameFinishView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("Next", Next);
  v("coinCount", coinCount);
  v("coinNumber", coinNumber);
  v("cup1", cup1);
  v("cup2", cup2);
  v("cup3", cup3);
  v("animInterval", animInterval);
  v("cupAudio", cupAudio);
  v("effectAudio", effectAudio);
  v("onCupAnimFinish", onCupAnimFinish);
}

void UI_GameFinishView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("GameStart", &UI_GameFinishView::OnGameStart);
  t.Add("OnCoinUpdate", &UI_GameFinishView::UpdateCoin);
  t.Add("OnRewardVideoPlayFinish", &UI_GameFinishView::UpdateState);
  t.Add("UI_GameFinish_CallNext", &UI_GameFinishView::OnNextClick);
}

void UI_GameFinishView::RegisterMethods(engine::MethodTable& t) {
  t.Add("OnAdPlayClick", &UI_GameFinishView::OnAdPlayClick);
}

engine::Routine UI_GameFinishView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
  ui_buttons::AddClick(Next.get(), H_Action<>(this, &UI_GameFinishView::OnNextClick));
  // PlayGame passes no completion callback, so this watch is how the view learns that a download
  // ended. It gets the address of currentItem and thus sees later changes.
  download_.Watch(this, UI_GameFinishManager::kViewName, &currentItem,
                  SongDownloadWatch::Outcome(this, &UI_GameFinishView::DownloadCallback));
}

void UI_GameFinishView::OnDestroy() {
  download_.Stop();
  ViewBase::OnDestroy();
}

void UI_GameFinishView::OnOpenView(int param) {
  ViewBase::OnOpenView(param);
  SongManager::StopAllSong();
  GameCore* core = GameCore::Instance();
  // Kept for the whole opening, so the cups and a looped replay refer to the run just finished
  // even if the core moves on to another song.
  finishedSong_ = core ? core->currentAuidoItem() : nullptr;
  // Reset before Next is revealed, so each opening allows exactly one payment.
  paid_ = false;
  UpdateState();
  OwnIfNeeded(GetNext());
  for (HPlayTween* cup : {cup1.get(), cup2.get(), cup3.get()})
    if (cup) cup->PlayForward(0);
  SetNextShown(false);
  // A routine of an earlier opening would step on this one's cups and Next.
  StopCoroutine(nextRoutine_);
  StopCoroutine(cupRoutine_);
  nextRoutine_ = StartCoroutine(ShowNextLater());
  cupRoutine_ = StartCoroutine(CupRoutine(finishedSong_));
  SongManager::set_currentPage("Finish");
  // Both routines read this only after a wait, so clearing it after they were started is early
  // enough.
  isClose = false;
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UI_GameFinishView::OnCloseView() {
  ViewBase::OnCloseView();
  // The routines are not stopped here; they see the flag when their current wait ends.
  isClose = true;
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
  if (GameCore* core = GameCore::Instance()) core->ActiveCamera();
}

void UI_GameFinishView::OnGameStart() {
  if (UIHelper::IsShow(UI_GameFinishManager::kViewName))
    UIHelper::HideView(UI_GameFinishManager::kViewName);
}

void UI_GameFinishView::UpdateCoin() {
  if (engine::Text* label = coinCount.get()) label->set_text(HGameManager::GetCoinString());
}

void UI_GameFinishView::UpdateState() {
  // Reward notifications can arrive while the view is hidden; the labels are then left alone, and
  // the next opening refreshes them.
  if (!UIHelper::IsShow(UI_GameFinishManager::kViewName)) return;
  if (engine::Text* label = coinNumber.get()) label->set_text(std::to_string(Payout()));
  UpdateCoin();
}

bool UI_GameFinishView::PayOnce(int coins) {
  // The first caller decides the amount: either the luck draw's prize or the plain payout is
  // credited, never both. The result tells whether this call paid.
  if (paid_) return false;
  paid_ = true;
  HGameManager::ChangeCoin(coins);
  return true;
}

void UI_GameFinishView::OnNextClick() {
  SongManager::SongItemPtr song = GetNext();
  // With the loop setting on, the finished song is played again; if there is none, the current
  // level's song stays chosen.
  if (HSave::LoadBool("_SongLoop", false, kGameInfo) && finishedSong_) song = finishedSong_;
  // Checked before the payment, so a click without a song leaves the result unpaid.
  if (!song) {
    engine::Log::Error("UI_GameFinish: no song to go on with");
    return;
  }
  OwnIfNeeded(song);
  // The return value is not needed: after a luck draw has paid, Next just goes on to the song.
  PayOnce(Payout());
  PlayGame(std::move(song));
}

void UI_GameFinishView::PlayGame(SongManager::SongItemPtr song) {
  UIHelper::ShowView("UI_Loading2", 0);
  // Set before the delayed download begins, so the watch can already tell which song this view is
  // waiting for.
  currentItem = song;
  // The lambda owns a copy of the song pointer and touches no member, so the half-second delay
  // does not depend on the view's fields.
  GameTools::DelayInvoke(
      H_Action<>(this,
                 [song] {
                   SongManager::TryDownloadSong(
                       song, {},
                       SongManager::DownloadProgress(&UI_GameFinishView::DownloadUpdateProgress));
                 }),
      0.5f);
}

void UI_GameFinishView::OnAdPlayClick() {
  SongManager::SongItemPtr next = GetNext();
  // The song and the callback are stored before the ad is requested, so they are in place however
  // soon the ad completes.
  SongManager::waitPlaySongItem() = next;
  SongManager::WaitPlayGameCallBack() =
      H_Action<SongManager::SongItemPtr>(this, &UI_GameFinishView::PlayGame);
  AdsManagerEX::TryShowRewardAds(AdsManager::Instance(), AdType::UnlockSong, {}, std::any(next));
}

void UI_GameFinishView::DownloadUpdateProgress(int done, int all) {
  // Guards the division against an empty total and leaves the last 0.3 of the bar free: 3 of 4
  // gives 0.525.
  if (all > 0)
    UIHelper::UpdatePropress("", static_cast<float>(done) / static_cast<float>(all) * 0.7f);
}

void UI_GameFinishView::DownloadCallback(SongManager::SongItemPtr song, std::string error) {
  HGameManager* manager = HGameManager::Instance();
  if (error.empty()) {
    GameTools::StartToolCoroutine(manager->EnterGame(std::move(song), ""));
    return;
  }
  // After a failed download a fallback song is entered with an empty error, as if it had loaded
  // normally. Without one the loading screen is hidden, since nothing else here would take it
  // away.
  if (SongManager::SongItemPtr fallback =
          HGameManager::TakeFallbackSong(lastIndex, engine::LogType::Error))
    GameTools::StartToolCoroutine(manager->EnterGame(std::move(fallback), ""));
  else
    UIHelper::HideView("UI_Loading2");
}

void UI_GameFinishView::SetNextShown(bool shown) {
  if (engine::Button* button = Next.get()) button->gameObject()->SetActive(shown);
}

engine::Routine UI_GameFinishView::ShowNextLater() {
  const engine::WaitForSeconds delay(kNextDelay);
  co_await delay;
  // A view closed during the delay keeps Next hidden; a reopening stops this routine and starts a
  // new one.
  if (!isClose) SetNextShown(true);
}

engine::Routine UI_GameFinishView::CupRoutine(SongManager::SongItemPtr song) {
  // Counted before the first wait, from the song passed in by value, so later changes to
  // finishedSong_ do not affect the animation.
  const int cups = Scoreboard::GetCupCount(song);
  const engine::WaitForSeconds first(0.5f);
  co_await first;
  if (isClose) co_return;
  const engine::WaitForSeconds interval(animInterval);
  HPlayTween* const tweens[] = {cup1.get(), cup2.get(), cup3.get()};
  for (int i = 0; i < 3; ++i) {
    HPlayTween* cup = tweens[i];
    // Cup i needs at least i + 1 cups: with 2 earned, the first two play with sound and a pause
    // each, and the third gets 0 and is passed without a pause.
    if (cups < i + 1) {
      if (cup) cup->PlayForward(0);
      continue;
    }
    if (cup) cup->PlayForward(1);
    // Checked for each earned cup, so closing during a pause ends the routine before another sound
    // is played.
    if (isClose) co_return;
    if (engine::AudioSource* source = GameCore::audioSource(); source && cupAudio)
      source->PlayOneShot(cupAudio.get());
    co_await interval;
  }
  if (cups >= 3 && !isClose) {
    // The closing sound and event need all three cups and a run that was not broken; the pause
    // after them is kept either way.
    if (!Scoreboard::breakGame()) {
      if (engine::AudioSource* source = GameCore::audioSource(); source && effectAudio)
        source->PlayOneShot(effectAudio.get());
      onCupAnimFinish.Invoke();
    }
    co_await interval;
  }
  // The next song's preview waits, checking twice a second, until the skin offer is gone, and is
  // dropped if the result view has closed meanwhile.
  const engine::WaitForSeconds poll(0.5f);
  while (UIHelper::IsShow(UI_ShopAdsManager::kViewName)) co_await poll;
  if (!isClose) SongManager::PrePlaySong(GetNext());
}
