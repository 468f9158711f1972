/*
 * Takes the player from the result screen into the next song. Next picks a song, covers the screen
 * with the loading view and asks for the download; the callback then enters the game with that
 * song or with a fallback. The result screen hides itself when the "GameStart" notification
 * arrives.
 */
#include "screens/ui_game_finish_screen.h"

#include "engine/core/log.h"
#include "framework/tasks/game_tools.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "ui/framework/ui_helper.h"

ENGINE_REGISTER(UI_GameFinishManager);
ENGINE_REGISTER(UI_GameFinishView);
NHANDLE_REGISTER(UI_GameFinishView);

SongManager::SongItemPtr UI_GameFinishView::GetNext() {
  return SongManager::GetSongItemByLevel(HGameManager::currentLevel());
}

void UI_GameFinishView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("nextButton", nextButton);
}

void UI_GameFinishView::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("GameStart", &UI_GameFinishView::OnGameStart);
  // The notification runs the same handler as the Next button, so other code can go on without a
  // click.
  t.Add("UI_GameFinish_CallNext", &UI_GameFinishView::OnNextClick);
}

engine::Routine UI_GameFinishView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  engine::Coroutine base = GameTools::StartToolCoroutine(ViewBase::Init(managerBase, viewID));
  // The button is looked up and connected only after the base Init has finished.
  co_await base;
  if (engine::Button* button = nextButton.get())
    button->onClick().AddListener(H_Action<>(this, &UI_GameFinishView::OnNextClick));
  else
    engine::Log::Error(name() + ": the result screen has no Next button");
}

void UI_GameFinishView::OnGameStart() {
  if (UIHelper::IsShow(UI_GameFinishManager::kViewName))
    UIHelper::HideView(UI_GameFinishManager::kViewName);
}

// When the current level has no song, the one GameCore holds is used again. With neither, it
// returns before the loading view is shown, so nothing is left covering the screen.
void UI_GameFinishView::OnNextClick() {
  SongManager::SongItemPtr song = GetNext();
  if (!song) {
    GameCore* core = GameCore::Instance();
    song = core ? core->currentAuidoItem() : nullptr;
  }
  if (!song) {
    engine::Log::Error("UI_GameFinish: no song to go on with");
    return;
  }
  UIHelper::ShowView("UI_Loading2", 0);
  SongManager::TryDownloadSong(
      song, SongManager::DownloadCallBack(this, &UI_GameFinishView::DownloadCallback));
}

void UI_GameFinishView::DownloadCallback(SongManager::SongItemPtr song, std::string error) {
  HGameManager* manager = HGameManager::Instance();
  if (error.empty()) {
    GameTools::StartToolCoroutine(manager->EnterGame(std::move(song), ""));
    return;
  }
  // With no fallback song either, the loading view is taken away and the player is back where Next
  // was pressed.
  if (SongManager::SongItemPtr fallback = HGameManager::TakeFallbackSong(lastIndex))
    GameTools::StartToolCoroutine(manager->EnterGame(std::move(fallback), ""));
  else
    UIHelper::HideView("UI_Loading2");
}
