#pragma once
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "progression/songs/song_manager.h"

// A boot component for starting straight in the run scene: it starts the game flow and the UI
// framework itself, then enters the current level's song through the game flow manager.
class SingleSceneStart : public engine::Behaviour {
  ENGINE_OBJECT(SingleSceneStart, engine::Behaviour)

 public:
  using SongItemPtr = SongManager::SongItemPtr;

  void Start() override;
  void OnDestroy() override;

  // Kept for the test hooks; they do nothing.
  void ShowTips() {}
  void ClearAllSave() {}

  int lastIndex = 0;

 private:
  engine::Routine StartUp();
  void OnUIInit();
  void DownloadCallback(SongItemPtr song, std::string error);

  bool listening_ = false;
};
