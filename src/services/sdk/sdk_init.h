#pragma once
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

// The SDK root ("Core/SDK"): brings the SDK components into the scene one template at a time,
// waiting the given frames after each, so each can wake before the next needs it.
class SDKInit : public engine::Behaviour {
  ENGINE_OBJECT(SDKInit, engine::Behaviour)

  static constexpr const char* kTemplatePath = "Core/SDK";

  void Fields(engine::FieldVisitor& v) override;

  // Waits a frame, then clones each template under this object (null entries skipped without a
  // wait) and waits waitFrame[i] frames after it: 1 when the list is shorter, none for 0 or less.
  engine::Routine Init_SDK();

  std::vector<engine::Ref<engine::GameObject>> SDKItem;
  std::vector<int> waitFrame;
};
