#pragma once
#include <memory>
#include <string>

#include "engine/core/fields.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "progression/songs/song_manager.h"

class PreLoad_UI_Logo;

// The boot component of the game's first scene. It plays the splash logos while the UI
// framework and the game flow manager start and the common screens preload; when the logos end
// it opens the loading screen, loads the run scene, makes the current level's song present,
// prepares its run and opens the lobby over it. Its object goes along into the run scene,
// since the scene routines and the download callback outlive the first scene.
class MainStart : public engine::Behaviour {
  ENGINE_OBJECT(MainStart, engine::Behaviour)

 public:
  using SongItemPtr = SongManager::SongItemPtr;

  static constexpr const char* kRunScene = "SampleScene10";
  // The common screens, preloaded in this order during the logos.
  static constexpr const char* kPreloads[] = {"UI_Wait",      "UI_Loading", "UI_Touch",
                                              "UI_GameLobby", "UI_TipBar",  "UI_GameScore"};

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // Does nothing: kept for the platform hooks.
  void Inited() {}
  // The tracking-consent wait of another platform: frame by frame until IOSATT.inited, then
  // what Start does. Nothing starts it in this build.
  engine::Routine WaitATT();

  engine::Ref<PreLoad_UI_Logo> logo;
  int openID = -1;
  bool inited = false;
  float minWaitTime = 1;
  float startTime = 0;
  bool loaded = false;
  SongItemPtr waitLoadItem;
  int lastIndex = 0;

 private:
  void Begin();
  engine::Routine StartInit();
  void OnShowLogoFinish();
  engine::Routine WaitShowLogoFinish();
  void OnLoadingUIFInish();
  engine::Routine LoadRunScene();
  engine::Routine WaitScene();
  void RequestFirstSong();
  void DownloadCallback(SongItemPtr song, std::string error);
  // No song can be made present: the loading screen goes and a message box offers a retry.
  void OfferRetry();

  bool logoFinished_ = false;
};
