/*
 * Keeps the lobby on top of a placed run and turns the first valid tap into a start. Opening the
 * view saves the game info, stops the songs, shows the banner and launches delayed routines, one
 * for the tap listener and one for each pending screen prompt. The listener sits on HGameManager's
 * onPointerDown, and regedEvent records whether it is attached, so attaching and detaching may be
 * asked for repeatedly. A tap goes through GameStart, a download if the audio is missing, then
 * StartSong; the "GameStart" notification hides the lobby and drops the listener.
 */
#include "screens/lobby/ui_game_lobby_view.h"

#include <exception>

#include "engine/routine/waits.h"
#include "engine/time/time.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/game_core_v11.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/notifications/in_application_review_util.h"
#include "ui/controls/button_click.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_GameLobbyManager);
ENGINE_REGISTER(UI_GameLobbyView);
NHANDLE_REGISTER(UI_GameLobbyView);

namespace {
// A prompt's screen, a second after the lobby opened.
engine::Routine ShowLater(std::string viewName, int param) {
  // viewName is a by-value parameter, so the coroutine owns the string across the wait; a
  // reference to the caller's temporary would dangle by the time ShowView runs.
  const engine::WaitForSeconds delay(UI_GameLobbyView::kPromptDelay);
  co_await delay;
  UIHelper::ShowView(viewName, param);
}

// Clears the flag and tells whether it was set.
bool Take(bool& flag) {
  // The flag is read before it is cleared, so one request opens its prompt once and the next lobby
  // opening finds nothing pending.
  const bool set = flag;
  flag = false;
  return set;
}
}  // namespace

void UI_GameLobbyView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("testButton", testButton);
}

void UI_GameLobbyView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("GameStart", &UI_GameLobbyView::OnGameStart);
}

engine::Routine UI_GameLobbyView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
  // The event is reached through a static accessor and the handler is added once per view, not per
  // opening; OnDestroy removes the same object and method pair.
  GameCore::OnGameClear() += engine::Delegate<void()>(this, &UI_GameLobbyView::OnGameClear);
  ui_buttons::AddClick(testButton.get(), H_Action<>(this, &UI_GameLobbyView::OnTestButtonClick));
}

void UI_GameLobbyView::OnDestroy() {
  GameCore::OnGameClear() -= engine::Delegate<void()>(this, &UI_GameLobbyView::OnGameClear);
  StopListening();
  ViewBase::OnDestroy();
}

void UI_GameLobbyView::OnOpenView(int param) {
  ViewBase::OnOpenView(param);
  HSave::Save(HSave::SaveType::eGameInfo);
  SongManager::StopAllSong();
  // Set on every opening, because GameStart checks it too: a listener still attached from an
  // earlier opening must also wait out the delay.
  openViewStart = engine::Time::realtimeSinceStartup();
  GameTools::StartToolCoroutine(ListenLater());
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
  if (UIHelper::IsShow("UI_GameScore")) UIHelper::HideView("UI_GameScore");
  OpenPrompts();
  SongManager::set_currentPage("Lobby");
}

void UI_GameLobbyView::OpenPrompts() {
  // Held by reference so that Take clears the shared flags and not a copy. Flags set together each
  // start their own wait, while the review opens at once. The last three requests open the same
  // screen and differ only in the parameter, 0, 1 or 2.
  GameCore_V11::PromptFlags& flags = GameCore_V11::Prompts();
  if (Take(flags.showBossInfo)) GameTools::StartToolCoroutine(ShowLater("UI_BossLevelInfo", 3));
  if (Take(flags.showMusicShop)) GameTools::StartToolCoroutine(ShowLater("UI_MusicShop", 3));
  if (Take(flags.activeInAppReview)) InApplicationReviewUtil::OpenReview();
  if (Take(flags.showHeroAltas)) GameTools::StartToolCoroutine(ShowLater("UI_HeroAltasV2", 0));
  if (Take(flags.showHeroAltas_Trail))
    GameTools::StartToolCoroutine(ShowLater("UI_HeroAltasV2", 1));
  if (Take(flags.showHeroAltas_Car)) GameTools::StartToolCoroutine(ShowLater("UI_HeroAltasV2", 2));
}

void UI_GameLobbyView::OnCloseView() {
  ViewBase::OnCloseView();
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

engine::Routine UI_GameLobbyView::ListenLater() {
  // GameTools runs this routine, so the wait may outlast the view. The reference is tested before
  // any member is touched.
  engine::Ref<UI_GameLobbyView> self(this);
  const engine::WaitForSeconds delay(kTapDelay);
  co_await delay;
  // Two quick openings start two waits; the first to finish attaches the listener and the second
  // leaves here, so one tap cannot call GameStart twice.
  if (!self || regedEvent) co_return;
  HGameManager::Instance()->onPointerDown +=
      engine::Delegate<void()>(this, &UI_GameLobbyView::GameStart);
  regedEvent = true;
}

void UI_GameLobbyView::StopListening() {
  // Start, clear and destroy all come through here, so a call without a listener does nothing. The
  // flag is reset even when the manager is already gone.
  if (!regedEvent) return;
  if (HGameManager* manager = HGameManager::Instance())
    manager->onPointerDown -= engine::Delegate<void()>(this, &UI_GameLobbyView::GameStart);
  regedEvent = false;
}

void UI_GameLobbyView::OnGameStart() {
  if (UIHelper::IsShow(UI_GameLobbyManager::kViewName))
    UIHelper::HideView(UI_GameLobbyManager::kViewName);
  StopListening();
}

void UI_GameLobbyView::OnGameClear() { StopListening(); }

void UI_GameLobbyView::OnTestButtonClick() { InApplicationReviewUtil::OpenReview(); }

void UI_GameLobbyView::GameStart() {
  // The comparison includes the limit: with the lobby opened at 20.0, a tap at 21.0 is still
  // ignored and one at 21.1 counts.
  if (engine::Time::realtimeSinceStartup() - openViewStart <= kTapDelay) return;
  try {
    GameCore* core = GameCore::Instance();
    SongManager::SongItemPtr song = core ? core->currentAuidoItem() : nullptr;
    if (!song) {
      // Without a song on the run the error is tracked first, then the current level's song is
      // tried, then level 0's. If both are null the tap has no further effect.
      EventProperties properties;
      properties["ErrorMessage"] = "SongItemNull";
      properties["Level"] = std::to_string(HGameManager::currentLevel());
      AnalyticDataHelper::Track(Event_DataType::gamestart_error, std::move(properties));
      song = SongManager::GetSongItemByLevel(HGameManager::currentLevel());
      if (!song) song = SongManager::GetSongItemByLevel(0);
      if (!song) return;
    }
    if (SongManager::HasClip(song)) {
      StartSong(song);
      return;
    }
    // The panel goes up before the download is requested, so a callback that comes at once still
    // finds it to hide.
    UIHelper::ShowWaitPanel("");
    SongManager::TryDownloadSong(
        song, SongManager::DownloadCallBack(this, &UI_GameLobbyView::OnDownloadFinish));
  } catch (const std::exception& e) {
    // This covers exceptions thrown during the tap itself; a download callback that runs after
    // GameStart has returned is outside the try block.
    UIHelper::ShowTipes("Unknown error");
    AnalyticDataHelper::LogError(std::string("Game Start Error") + e.what());
  }
}

void UI_GameLobbyView::OnDownloadFinish(SongManager::SongItemPtr song, std::string error) {
  // Hidden before the error is looked at, so neither outcome leaves the wait panel up.
  UIHelper::HideWaitPanel();
  if (!error.empty()) {
    UIHelper::ShowTipes(HGameManager::GetStringOrKey(HGameManager::kDownloadFailedKey));
    return;
  }
  StartSong(song);
}

void UI_GameLobbyView::StartSong(const SongManager::SongItemPtr& song) {
  HGameManager::Instance()->GameStart(song);
  UIHelper::ShowView("UI_GameScore", 0);
}
