#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/audio/audio_journal.h"
#include "engine/audio/audio_voice.h"
#include "engine/scene/world_system.h"

namespace engine {

class AudioClip;
class AudioSource;

// The world's playback: moves every enabled source along at the start of each frame by the
// frame's unscaled time (a sound started during a frame has played nothing of it yet), holds the
// listener's volume and pause, and keeps the journal. Nothing is heard headless.
class AudioSystem : public WorldSystem {
 public:
  int Order() const override { return -40; }
  void BeginFrame() override;
  void Shutdown() override;

  float listenerVolume = 1.0f;
  bool listenerPaused = false;

  // The most recent entries (older ones are dropped past kJournalLimit).
  const std::deque<AudioJournalEntry>& journal() const { return journal_; }
  void ClearJournal() { journal_.clear(); }
  static constexpr size_t kJournalLimit = 10000;

  // Called by sources.
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Record(const AudioSource& source, AudioAction action, const AudioClip* clip,
              double position);
  size_t sourceCount() const;
  // What every source sounds now, at the listener's volume and pause (`out` is cleared first).
  void CollectVoices(std::vector<AudioVoice>& out) const;

 private:
  std::vector<AudioSource*> sources_;
  std::deque<AudioJournalEntry> journal_;
};

}  // namespace engine
