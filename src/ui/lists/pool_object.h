#pragma once
#include <string>

#include "engine/scene/component.h"

namespace SG {

enum class PoolInflationType { INCREMENT = 0, DOUBLE = 1 };

// Marks an object handed out by a named pool, so it can find its way back.
class PoolObject : public engine::Component {
  ENGINE_OBJECT(PoolObject, engine::Component)

  void Fields(engine::FieldVisitor& v) override;

  std::string poolName;
  bool isPooled = false;
};

}  // namespace SG
