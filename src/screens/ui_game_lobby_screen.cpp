/*
 * Lets a tap anywhere start the current song from the lobby. Opening the view records the time
 * and, after kTapDelay, subscribes to the game manager's pointer event; a tap then finds a song,
 * downloads it if its clip is absent, and starts it with the score view. The subscription is
 * tracked by regedEvent and dropped when a game starts, when the game is cleared or when the view
 * is destroyed.
 */
#include "screens/ui_game_lobby_screen.h"

#include <exception>

#include "engine/routine/waits.h"
#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "services/analytics/analytic_data_helper.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_GameLobbyManager);
ENGINE_REGISTER(UI_GameLobbyView);
NHANDLE_REGISTER(UI_GameLobbyView);

void UI_GameLobbyView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("GameStart", &UI_GameLobbyView::OnGameStartNotified);
}

engine::Routine UI_GameLobbyView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  engine::Coroutine base = GameTools::StartToolCoroutine(ViewBase::Init(managerBase, viewID));
  co_await base;
  GameCore::OnGameClear() += engine::Delegate<void()>(this, &UI_GameLobbyView::OnGameClear);
}

void UI_GameLobbyView::OnDestroy() {
  GameCore::OnGameClear() -= engine::Delegate<void()>(this, &UI_GameLobbyView::OnGameClear);
  StopListening();
  ViewBase::OnDestroy();
}

void UI_GameLobbyView::OnOpenView(int param) {
  ViewBase::OnOpenView(param);
  openViewStart = engine::Time::realtimeSinceStartup();
  GameTools::StartToolCoroutine(ListenLater());
}

engine::Routine UI_GameLobbyView::ListenLater() {
  // The routine is started through GameTools rather than on the view, so the view may be gone when
  // the wait ends; self detects that.
  engine::Ref<UI_GameLobbyView> self(this);
  const engine::WaitForSeconds delay(kTapDelay);
  co_await delay;
  // Two openings within the delay start two of these routines; the flag lets only the first one
  // subscribe, so one tap does not start the game twice.
  if (!self || regedEvent) co_return;
  HGameManager::Instance()->onPointerDown +=
      engine::Delegate<void()>(this, &UI_GameLobbyView::GameStart);
  regedEvent = true;
}

void UI_GameLobbyView::StopListening() {
  if (!regedEvent) return;
  // The delegate is built anew from the same object and method as the one added in ListenLater,
  // which is how the removal finds it.
  if (HGameManager* manager = HGameManager::Instance())
    manager->onPointerDown -= engine::Delegate<void()>(this, &UI_GameLobbyView::GameStart);
  regedEvent = false;
}

void UI_GameLobbyView::OnGameStartNotified() {
  StopListening();
  UIHelper::HideView(UI_GameLobbyManager::kViewName);
}

void UI_GameLobbyView::OnGameClear() { StopListening(); }

void UI_GameLobbyView::GameStart() {
  // Measured from the latest opening, because the subscription can date from an earlier one and
  // would otherwise accept a tap at once.
  if (engine::Time::realtimeSinceStartup() - openViewStart <= kTapDelay) return;
  try {
    GameCore* core = GameCore::Instance();
    SongManager::SongItemPtr song = core ? core->currentAuidoItem() : nullptr;
    // A missing current song is reported, then replaced by the level's song and after that by
    // level 0's; with none of them the tap does nothing and the lobby keeps listening.
    if (!song) {
      EventProperties properties;
      properties["ErrorMessage"] = "SongItemNull";
      properties["Level"] = std::to_string(HGameManager::currentLevel());
      AnalyticDataHelper::Track(Event_DataType::gamestart_error, std::move(properties));
      song = SongManager::GetSongItemByLevel(HGameManager::currentLevel());
      if (!song) song = SongManager::GetSongItemByLevel(0);
      if (!song) return;
    }
    // A song whose clip is present starts within the tap; otherwise the wait panel stays up until
    // OnDownloadFinish.
    if (SongManager::HasClip(song)) {
      StartSong(song);
      return;
    }
    UIHelper::ShowWaitPanel("");
    SongManager::TryDownloadSong(
        song, SongManager::DownloadCallBack(this, &UI_GameLobbyView::OnDownloadFinish));
  } catch (const std::exception& e) {
    UIHelper::ShowTipes("Unknown error");
    AnalyticDataHelper::LogError(std::string("Game Start Error") + e.what());
  }
}

void UI_GameLobbyView::OnDownloadFinish(SongManager::SongItemPtr song, std::string error) {
  // Comes before the error test so that the panel goes away on failure too, leaving the lobby
  // usable for another tap.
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
