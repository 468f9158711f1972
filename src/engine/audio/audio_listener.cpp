/*
 * Forwards the static volume and pause accessors to two fields of the current world's AudioSystem,
 * so they work without an AudioListener instance; a volume of 1.5 is stored as 1.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(AudioListener);

float AudioListener::volume() { return World::Current().System<AudioSystem>().listenerVolume; }

void AudioListener::set_volume(float value) {
  World::Current().System<AudioSystem>().listenerVolume = std::clamp(value, 0.0f, 1.0f);
}

bool AudioListener::pause() { return World::Current().System<AudioSystem>().listenerPaused; }

void AudioListener::set_pause(bool value) {
  World::Current().System<AudioSystem>().listenerPaused = value;
}

}  // namespace engine
