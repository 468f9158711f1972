/*
 * Forwards the run core's song audio requests to SongManager, turning its error text into a plain
 * yes or no.
 */
#include "progression/songs/song_audio_link.h"

#include "progression/songs/song_manager.h"

ENGINE_REGISTER(SongAudioLink);

void SongAudioLink::Awake() { run_links::Links::set_songAudio(&link_); }

void SongAudioLink::OnDestroy() {
  // Clears the link only while it is still this object's own, so a link installed later by another
  // object survives.
  if (&run_links::Links::songAudio() == &link_) run_links::Links::set_songAudio(nullptr);
}

void SongAudioLink::Link::TryDownloadSong(const run_links::SongPtr& song, H_Action<bool> reported) {
  SongManager::TryDownloadSong(
      song, SongManager::DownloadCallBack([reported](SongManager::SongItemPtr, std::string error) {
        if (reported) reported(error.empty());
      }));
}

engine::AudioClip* SongAudioLink::Link::GetCilp(const run_links::SongPtr& song) {
  return SongManager::GetCilp(song);
}
