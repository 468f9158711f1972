#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// One clip sounding now, as an output mixes it: the source's clip or one of its one-shots.
struct AudioVoice {
  uint64_t key = 0;  // the same for the same sound from frame to frame
  const AudioClip* clip = nullptr;
  double position = 0;  // sample frame heard now
  double rate = 0;      // sample frames per second (frequency × pitch)
  float gain = 1;
  bool loop = false;
  // The source's own clip follows its position (the song clock); a one-shot is fire and forget:
  // it plays whole from where it was first heard of, however late the output is.
  bool follow = true;
};

}  // namespace engine
