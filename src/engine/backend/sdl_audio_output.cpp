/*
 * Opens an SDL audio device and feeds it interleaved float samples through SDL's queue. Open gives
 * back either a device that is already playing or null with the reason. The object then owns the
 * device and one reference on SDL's audio subsystem, and its destructor returns both. In a build
 * without SDL2, Open always fails and the other calls do nothing.
 */
#include "engine/backend/sdl_audio_output.h"

#ifdef MR_HAVE_SDL2
#include <SDL.h>
#endif

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int bufferFrames, std::string& error) {
#ifdef MR_HAVE_SDL2
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound (SDL audio did not start: ") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = static_cast<Uint16>(bufferFrames);
  SDL_AudioSpec have{};
  // Leaving want.callback null selects queue mode, which SDL_QueueAudio needs; the last 0 allows
  // no format changes, so SDL converts instead.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = std::string("no sound (no audio device: ") + SDL_GetError() + ")";
    // Balances the init above, as no object exists yet to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  out->device_ = device;
  out->frequency_ = have.freq;
  out->channels_ = have.channels;
  // SDL opens devices paused, so queued samples would not play without this.
  SDL_PauseAudioDevice(device, 0);
  return out;
#else
  (void)bufferFrames;
  error = "no sound (this build has no SDL2)";
  return nullptr;
#endif
}

SdlAudioOutput::~SdlAudioOutput() {
#ifdef MR_HAVE_SDL2
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
#endif
}

int SdlAudioOutput::queuedFrames() const {
#ifdef MR_HAVE_SDL2
  if (device_ == 0 || channels_ <= 0) return 0;
  // Bytes become frames: in stereo a frame takes 8 bytes, so 4096 queued bytes are 512 frames.
  return static_cast<int>(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * channels_));
#else
  return 0;
#endif
}

void SdlAudioOutput::Queue(std::span<const float> interleaved) {
#ifdef MR_HAVE_SDL2
  if (device_ == 0 || interleaved.empty()) return;
  SDL_QueueAudio(device_, interleaved.data(), static_cast<Uint32>(interleaved.size_bytes()));
#else
  (void)interleaved;
#endif
}

void SdlAudioOutput::ClearQueue() {
#ifdef MR_HAVE_SDL2
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
#endif
}

void SdlAudioOutput::SetPaused(bool paused) {
#ifdef MR_HAVE_SDL2
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
#else
  (void)paused;
#endif
}

}  // namespace engine
