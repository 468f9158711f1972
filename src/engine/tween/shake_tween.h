#pragma once
#include <vector>

#include "engine/math/vector3.h"
#include "engine/tween/value_tween.h"

namespace engine {

// Shakes a Vector3 around its start through random offsets of up to `strength` per axis,
// about `vibrato` of them per second, ending at the start. `randomness` (0..180 degrees) is
// how far each direction may stray from straight back; `fadeOut` shrinks the offsets towards
// the end. The offsets come from the world's random source, so a seeded run repeats.
class ShakeTween : public ValueTween<Vector3> {
 public:
  void InitShake(Getter getter, Setter setter, float duration, Vector3 strength, int vibrato,
                 float randomness, bool fadeOut);

  const std::vector<Vector3>& offsets() const { return offsets_; }

 protected:
  void Prepared() override;
  Vector3 Evaluate(double eased, int increments) const override;
  double SpeedDistance() const override { return strength_.magnitude(); }
  void ResetForReuse() override;

 private:
  Vector3 strength_;
  int vibrato_ = 10;
  float randomness_ = 90.0f;
  bool fadeOut_ = true;
  std::vector<Vector3> offsets_;  // first and last are zero
};

}  // namespace engine
