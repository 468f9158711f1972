#pragma once
#include "engine/core/event_list.h"
#include "engine/scene/behaviour.h"

// The line of a finish line (on a child of it): raises its init and finish event lists.
class Finishline_Line : public engine::Behaviour {
  ENGINE_OBJECT(Finishline_Line, engine::Behaviour)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void Init() { onInit.Invoke(); }
  void Do() { onGameFinish.Invoke(); }

  engine::EventList<> onInit;
  engine::EventList<> onGameFinish;
};
