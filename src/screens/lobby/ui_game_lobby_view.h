#pragma once
#include <string>

#include "engine/routine/routine.h"
#include "engine/ui/widgets/button.h"
#include "framework/bus/nhandle_attribute.h"
#include "progression/songs/song_manager.h"
#include "screens/screen_manager.h"

class UI_GameLobbyView;

// The lobby, over a run that is already placed: a tap on the road starts it; the level strip,
// the menu buttons and the buff panel; the prompts a level advance asked for open a second
// after the lobby.
class UI_GameLobbyManager : public ScreenManager<UI_GameLobbyManager, UI_GameLobbyView> {
  ENGINE_OBJECT(UI_GameLobbyManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_GameLobby";
  UI_GameLobbyManager() { Install("UI/UI_GameLobby/UI_GameLobby", kViewName); }
};

class UI_GameLobbyView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_GameLobbyView, H_UIFramework::ViewBase)

 public:
  // Taps count from this long after the lobby opened; the prompts open after it too.
  static constexpr float kTapDelay = 1.0f;
  static constexpr float kPromptDelay = 1.0f;

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void OnOpenView(int param) override;
  void OnCloseView() override;
  void OnDestroy() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  // The tap: starts the placed run and shows the HUD (downloading the song first behind the
  // wait panel when its audio is missing).
  void GameStart();
  void OnDownloadFinish(SongManager::SongItemPtr song, std::string error);
  void OnGameStart();
  void OnGameClear();
  void OnTestButtonClick();

  engine::Ref<engine::Button> testButton;
  bool regedEvent = false;
  float openViewStart = 0;

 private:
  engine::Routine ListenLater();
  void StopListening();
  void StartSong(const SongManager::SongItemPtr& song);
  void OpenPrompts();
};
