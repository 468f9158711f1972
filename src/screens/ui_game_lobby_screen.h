#pragma once
#include <string>

#include "engine/routine/routine.h"
#include "framework/bus/nhandle_attribute.h"
#include "progression/songs/song_manager.h"
#include "screens/screen_manager.h"

class UI_GameLobbyView;

// The lobby, over a run that is already placed. This first version carries only the tap on
// the road that starts the placed run.
class UI_GameLobbyManager : public ScreenManager<UI_GameLobbyManager, UI_GameLobbyView> {
  ENGINE_OBJECT(UI_GameLobbyManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_GameLobby";
  UI_GameLobbyManager() { Install("UI/UI_GameLobby/UI_GameLobby", kViewName); }
};

class UI_GameLobbyView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_GameLobbyView, H_UIFramework::ViewBase)

 public:
  // Taps count from this long after the lobby opened.
  static constexpr float kTapDelay = 1.0f;

  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void OnOpenView(int param) override;
  void OnDestroy() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  // The tap: starts the placed run and shows the HUD (downloading the song first behind the
  // wait panel when its audio is missing).
  void GameStart();

  float openViewStart = 0;
  bool regedEvent = false;

 private:
  engine::Routine ListenLater();
  void StopListening();
  void OnGameStartNotified();
  void OnGameClear();
  void OnDownloadFinish(SongManager::SongItemPtr song, std::string error);
  void StartSong(const SongManager::SongItemPtr& song);
};
