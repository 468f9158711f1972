#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "framework/core/world_local.h"
#include "progression/songs/song_download_io.h"
#include "progression/songs/song_manager.h"

namespace songs_detail {

// One download of this app's life, until it has reported. Requests that come while it runs
// wait for its outcome.
struct RunningDownload {
  bool done = false;
  std::string error;  // empty on success
};

// The song manager's audio statics, one set per world.
struct SongAudioStatics {
  std::map<std::string, engine::Ref<engine::AudioClip>> cacheAudioClip;
  std::string m_PlayingAudio;
  SongManager::SongItemPtr downloadCallBackItem;
  engine::Event<void(std::string, int, int)> OnAudioDownloadUpdate;
  engine::Event<void(std::string, std::string)> OnAudioDownloadFiald;
  engine::Event<void(std::string)> OnAudioDownloadFinish;
  engine::Event<void(std::string)> onStopPlaySong;
  std::map<std::string, std::shared_ptr<RunningDownload>> running;
};

inline SongAudioStatics& AudioStatics() { return framework::WorldLocal<SongAudioStatics>(); }

// The cached clip of a song, null when none (or when it was destroyed).
engine::AudioClip* CachedClip(const std::string& name);
bool SameSong(const SongManager::SongItemPtr& a, const SongManager::SongItemPtr& b);
// Decodes a local file; `done` gets the clip, or null after a logged failure.
engine::Routine DecodeAudioClip(std::string path, H_Action<engine::AudioClip*> done);

}  // namespace songs_detail
