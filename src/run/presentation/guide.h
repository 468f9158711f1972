#pragma once
#include <vector>

#include "engine/scene/behaviour.h"
#include "run/presentation/guide_item.h"

// Notes for the scene's authors; it does nothing at run time.
class Guide : public engine::Behaviour {
  ENGINE_OBJECT(Guide, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;

  std::vector<GuideItem> items;
};
