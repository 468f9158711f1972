#pragma once
#include "engine/core/event_list.h"
#include "engine/scene/behaviour.h"
#include "finish_lines/finishline_line.h"

// Base of every finish line: parked far from the road until the run starts, then stood at the
// song's end; it takes over an unbroken finish from the run core (the single hand-over
// GameCore::GameFinishBreak). The base never reaches the score board: every finish line that
// the table installs ends its staging with Scoreboard::OnFinish itself.
class FinishlineBase : public engine::Behaviour {
  ENGINE_OBJECT(FinishlineBase, engine::Behaviour)

 public:
  void Fields(engine::FieldVisitor& v) override;
  // Finds the line and hooks the run-phase events and the hand-over.
  void Awake() override;
  void OnDestroy() override;

  // Unhooks the run-phase events and the hand-over.
  virtual void Clear();
  // Parks the object at (x, 10000, 10000) and resets the line.
  virtual void OnGameInit();
  virtual void OnGameFinish(bool breakGame);
  virtual void GameFinishBreak(bool breakGame);
  // Stands the object at the road's height and distance of the song's end.
  virtual void OnGameStart_Pre();

  // How long (ms) the finishing road segment runs on past the song's end.
  int finishlineAddTime = 0;
  engine::EventList<> onInit;
  engine::EventList<> onGameFinish;
  engine::Ref<Finishline_Line> line;
  bool breakGame = false;

 private:
  bool hooked_ = false;
};
