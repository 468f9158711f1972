#pragma once
#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"

namespace engine {

// A flat area in the x-y plane of its transform, for hit tests (UI hit areas). It takes part in
// no simulation.
class Collider2D : public Behaviour {
  ENGINE_OBJECT(Collider2D, Behaviour)

  Vector2 offset() const { return offset_; }
  void set_offset(Vector2 value);
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value) { isTrigger_ = value; }

  // Whether a world point (z ignored) lies inside the area.
  virtual bool OverlapPoint(Vector2 point) const = 0;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The world point in the collider's own plane, offset removed.
  Vector2 ToLocal(Vector2 point) const;

 private:
  Vector2 offset_;
  bool isTrigger_ = false;
};

}  // namespace engine
