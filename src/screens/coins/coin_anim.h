#pragma once
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

class ParticleTargetMove;
class ParticleTargetMoveV2;

// The coin emitter of the coin overlay: plays its particle movers toward the balance display or
// toward the canvas point of a world position.
class CoinAnim : public engine::Behaviour {
  ENGINE_OBJECT(CoinAnim, engine::Behaviour)

 public:
  void Fields(engine::FieldVisitor& v) override;

  // Toward `target` (the balance display).
  void Do();
  // Toward the canvas point of a world position, marked by `pointer`.
  void DoWorldPosition(const engine::Vector3& world);

  engine::Ref<engine::RectTransform> target;
  engine::Ref<ParticleTargetMove> targetMove;
  engine::Ref<ParticleTargetMoveV2> targetMoveV2;
  engine::Ref<engine::RectTransform> pointer;

 private:
  void PlayMovers(const engine::Vector3& world);
};

// Marks the balance label of a coin display; it has no behaviour.
class MoneyText : public engine::Behaviour {
  ENGINE_OBJECT(MoneyText, engine::Behaviour)
};
