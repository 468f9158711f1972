#pragma once
#include "engine/scene/behaviour.h"

namespace engine {

// The ears of the scene. Its volume and pause are the world's (one listener hears everything).
class AudioListener : public Behaviour {
  ENGINE_OBJECT(AudioListener, Behaviour)

  // Master volume in [0, 1].
  static float volume();
  static void set_volume(float value);
  // While paused, sources stand still unless they ignore the listener's pause.
  static bool pause();
  static void set_pause(bool value);
};

}  // namespace engine
