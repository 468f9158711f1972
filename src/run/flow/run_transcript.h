#pragma once
#include "engine/scene/behaviour.h"

// Writes the run's story to the transcript: the run placed, started, failed and finished, the
// result with its score and cups, and the level saved for the next start. It lives on the game
// flow manager's object.
class RunTranscript : public engine::Behaviour {
  ENGINE_OBJECT(RunTranscript, engine::Behaviour)

 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPlaced();
  void OnStarted();
  void OnFinished(bool breakGame);
  void OnRevive();
  void OnResult();

  int reviveOpen_ = -1;
  int resultOpen_ = -1;
};
