#pragma once
#include "engine/math/random_source.h"

namespace engine {

// Static front for the current thread's RandomSource. Each thread starts on its own
// randomly seeded default; the world installs a seeded source so a whole run is repeatable.
struct Random {
  static RandomSource& Current();
  // Per thread. The caller keeps ownership; nullptr goes back to the default.
  static void SetCurrent(RandomSource* source);

  // Installs a source for the life of the scope and puts the previous one back.
  class Scope {
   public:
    explicit Scope(RandomSource& source);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    RandomSource* previous_;
  };

  static void InitState(int seed) { Current().InitState(seed); }
  static RandomSource::State state() { return Current().state(); }
  static void SetState(RandomSource::State s) { Current().SetState(s); }
  static float value() { return Current().value(); }
  static float Range(float min, float max) { return Current().Range(min, max); }
  static int Range(int min, int maxExclusive) { return Current().Range(min, maxExclusive); }
  static Vector2 insideUnitCircle() { return Current().insideUnitCircle(); }
  static Vector3 insideUnitSphere() { return Current().insideUnitSphere(); }
  static Vector3 onUnitSphere() { return Current().onUnitSphere(); }
  static Quaternion rotation() { return Current().rotation(); }
  static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                        float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                        float alphaMin = 1.0f, float alphaMax = 1.0f) {
    return Current().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax,
                              alphaMin, alphaMax);
  }

 private:
  static RandomSource*& Installed();
};

}  // namespace engine
