#pragma once
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

// The run of one song, on the persistent run-core object. This first version holds what the
// framework and the services read: the instance, the debug-build flag, the audio source and
// the current song's name key; the song clock and the chart come with the run core itself.
class GameCore : public engine::Behaviour {
  ENGINE_OBJECT(GameCore, engine::Behaviour)

  // Null until the run core has initialised (or after it is destroyed).
  static GameCore* Instance();
  // True in a development build; set when the run core initialises.
  static bool DebugBuild();
  // The audio source on the run-core object, taken when it initialises.
  static engine::AudioSource* audioSource();
  // The layer mask of "Default".
  static int defaultLayer();
  // Buttons call it for every sound kind but none; it plays nothing.
  static void PlayButtonAudio(int /*buttonAudioType*/) {}

  // Start-up, one step per frame: instance, debug flag, the SDK logger's threshold (errors
  // only), the default layer and the audio source.
  engine::Routine Init_GameCore();

  // The `disName` of the running song, or null when there is none. The song catalogue's
  // records are not part of this build yet: the run core keeps the name key.
  const std::string* CurrentAudioItemDisName() const { return currentAuidoItem_ ? &*currentAuidoItem_ : nullptr; }
  void SetCurrentAudioItem(std::optional<std::string> disName) { currentAuidoItem_ = std::move(disName); }

 private:
  std::optional<std::string> currentAuidoItem_;
};
