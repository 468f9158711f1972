#pragma once
#include "engine/scene/behaviour.h"
#include "run/core/run_core_links.h"

// Makes the song manager the run core's song audio while it exists: on the run-core object,
// it installs the link when it wakes and removes it when it goes.
class SongAudioLink : public engine::Behaviour {
  ENGINE_OBJECT(SongAudioLink, engine::Behaviour)

 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  class Link : public run_links::SongAudio {
   public:
    // Reports true exactly when the song's audio became present.
    void TryDownloadSong(const run_links::SongPtr& song, H_Action<bool> reported) override;
    engine::AudioClip* GetCilp(const run_links::SongPtr& song) override;
  };

  Link link_;
};
