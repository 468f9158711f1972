#pragma once

namespace engine {

// Frame timing of the current world, in the familiar shape.
struct Time {
  static float deltaTime();  // fixed delta inside a fixed step
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float value);
  static float fixedTime();
  static float timeScale();
  static void set_timeScale(float value);
  static int frameCount();
  static float maximumDeltaTime();
};

}  // namespace engine
