#pragma once
#include "engine/scene/behaviour.h"

namespace engine {
class Collider;
}
class PointInstance;
struct PointSettingItem;

// Base of the behaviour scripts that point templates carry. The scheduling calls it as the
// point is placed, touched, fired and recycled; every step does nothing here.
class PointInstanceBase : public engine::Behaviour {
  ENGINE_OBJECT(PointInstanceBase, engine::Behaviour)

 public:
  // The point fired touched, after its score, coins and damage.
  virtual void Boom() {}
  // The point was placed.
  virtual void Build(PointSettingItem* /*objItem*/, PointInstance* /*pointInstance*/) {}
  // The point goes back to its pool.
  virtual void Recycle() {}
  // The player touched the point.
  virtual void Trigger() {}
  // Whether the point's damage may be dealt.
  virtual bool CallDamage() { return true; }
  // A child trigger of the object was entered.
  virtual void OnChildTrigger(engine::Collider* /*other*/, int /*index*/) {}
};
