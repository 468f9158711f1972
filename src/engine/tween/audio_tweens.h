#pragma once
#include <memory>

#include "engine/tween/value_tween.h"

namespace engine {

class AudioSource;

// Shortcuts for an audio source; each targets the source.
namespace Tweens {

std::shared_ptr<ValueTween<float>> Volume(AudioSource* source, float volume, float duration);
std::shared_ptr<ValueTween<float>> Pitch(AudioSource* source, float pitch, float duration);

}  // namespace Tweens
}  // namespace engine
