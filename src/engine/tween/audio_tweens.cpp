/*
 * Builds volume and pitch tweens for an audio source by handing OnTarget a name, the source, a
 * getter, a setter, the end value and the duration.
 */
#include "engine/tween/audio_tweens.h"

#include "engine/audio/audio_source.h"
#include "engine/tween/targeted_tween.h"

namespace engine {
namespace Tweens {

std::shared_ptr<ValueTween<float>> Volume(AudioSource* source, float volume, float duration) {
  // The lambdas capture nothing; they get the source as an argument.
  return OnTarget<float>(
      "Volume", source, [](AudioSource& s) { return s.volume(); },
      [](AudioSource& s, float v) { s.set_volume(v); }, volume, duration);
}

std::shared_ptr<ValueTween<float>> Pitch(AudioSource* source, float pitch, float duration) {
  return OnTarget<float>(
      "Pitch", source, [](AudioSource& s) { return s.pitch(); },
      [](AudioSource& s, float v) { s.set_pitch(v); }, pitch, duration);
}

}  // namespace Tweens
}  // namespace engine
