/*
 * Brings the game up from within the run scene, and does nothing if the UI framework is already
 * running. StartUp initialises the characters, the game flow and the UI in that order, then
 * requests the level's song. DownloadCallback enters the game with that song or a fallback, while
 * OnUIInit opens the common screens when the UI manager raises its event.
 */
#include "run/boot/single_scene_start.h"

#include "framework/tasks/game_tools.h"
#include "progression/collection/character_switch_setting_v11.h"
#include "run/flow/h_game_manager.h"
#include "ui/framework/ui_helper.h"
#include "ui/framework/ui_manager.h"

ENGINE_REGISTER(SingleSceneStart);

using H_UIFramework::UIManager;

void SingleSceneStart::Start() {
  if (UIManager::inited()) return;
  // Subscribed before StartUp runs, so the event can't be missed; `listening_` lets OnDestroy
  // remove the handler only if it was added.
  UIManager::OnInit() += H_Action<>(this, &SingleSceneStart::OnUIInit);
  listening_ = true;
  GameTools::StartToolCoroutine(StartUp());
}

void SingleSceneStart::OnDestroy() {
  if (listening_) UIManager::OnInit() -= H_Action<>(this, &SingleSceneStart::OnUIInit);
}

engine::Routine SingleSceneStart::StartUp() {
  engine::Ref<SingleSceneStart> self(this);
  engine::Routine heroes = CharacterSwitchSettingV11::Init();
  co_await std::move(heroes);
  engine::Routine flow = HGameManager::Instance()->Init_GameManager();
  co_await std::move(flow);
  engine::Routine ui = UIManager::Init_UI();
  co_await std::move(ui);
  // The steps above touch no member, so they finish even if the component is destroyed meanwhile.
  // The test is needed here because `this` is bound into the callback.
  if (!self) co_return;
  SongItemPtr song = SongManager::GetSongItemByLevel(HGameManager::currentLevel());
  SongManager::TryDownloadSong(
      song, SongManager::DownloadCallBack(this, &SingleSceneStart::DownloadCallback));
}

void SingleSceneStart::OnUIInit() {
  UIHelper::PreLoadView("UI_MessageBox");
  UIHelper::PreLoadView("UI_Wait");
  UIHelper::ShowView("UI_Touch", 0);
  UIHelper::ShowView("UI_GameLobby", 0);
  UIHelper::ShowView("UI_TipBar", 0);
}

void SingleSceneStart::DownloadCallback(SongItemPtr song, std::string error) {
  HGameManager* manager = HGameManager::Instance();
  if (error.empty() && song) {
    GameTools::StartToolCoroutine(manager->EnterGame(std::move(song), ""));
    return;
  }
  if (SongItemPtr fallback = HGameManager::TakeFallbackSong(lastIndex))
    GameTools::StartToolCoroutine(manager->EnterGame(std::move(fallback), ""));
  else
    UIHelper::HideView("UI_Loading2");
}
