/*
 * Advances the registered sources once per frame, gathers their voices for an output and keeps a
 * bounded journal of what they did. Sources register themselves when enabled and are held as plain
 * pointers, so they must remove themselves before they go away.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/world.h"

namespace engine {

void AudioSystem::Add(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
    sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
  auto it = std::find(sources_.begin(), sources_.end(), &source);
  // Nulling keeps the indices stable during a walk over the list; a source added again gets a new
  // slot.
  if (it != sources_.end()) *it = nullptr;  // compacted after the frame's advance
}

size_t AudioSystem::sourceCount() const {
  return static_cast<size_t>(
      std::count_if(sources_.begin(), sources_.end(), [](AudioSource* s) { return s; }));
}

void AudioSystem::BeginFrame() {
  const double dt = World::Current().time().unscaledDeltaTime;
  // Walks by index and rereads the size, since an added source may reallocate the vector.
  for (size_t i = 0; i < sources_.size(); ++i)
    if (AudioSource* s = sources_[i]) s->AdvancePlayback(dt, listenerPaused);
  std::erase(sources_, nullptr);
}

void AudioSystem::CollectVoices(std::vector<AudioVoice>& out) const {
  out.clear();
  for (AudioSource* s : sources_)
    if (s) s->CollectVoices(out, listenerVolume, listenerPaused);
}

void AudioSystem::Shutdown() { sources_.clear(); }

void AudioSystem::Record(const AudioSource& source, AudioAction action, const AudioClip* clip,
                         double position) {
  TimeState& time = World::Current().time();
  AudioJournalEntry e;
  e.frame = time.frameCount;
  e.unscaledTime = time.unscaledTime;
  e.action = action;
  e.source = source.name();
  // Names are stored in place of pointers, so an entry does not depend on the clip's lifetime.
  e.clip = clip ? clip->name() : std::string();
  e.position = position;
  journal_.push_back(std::move(e));
  if (journal_.size() > kJournalLimit) journal_.pop_front();
}

}  // namespace engine
