/*
 * Plays song previews through the single audio source of GameCore. PrePlaySong picks the route: a
 * missing clip is downloaded, a packaged or cached one plays at once, and a local file is decoded
 * first. While a download or decode runs, downloadCallBackItem names the awaited song, and the
 * result is played only if it still does.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_audio_state.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "ui/framework/ui_helper.h"

// Menu previews: they play through the run's own audio player.
using songs_detail::AudioStatics;

void SongManager::PrePlaySong(const SongItemPtr& song) {
  if (!song) {
    engine::Log::Error("SongManager.PrePlaySong: no song given");
    return;
  }
  if (!PlayingAudio().empty()) StopAllSong();
  // Set before the clip is ready, so that StopAllSong can also end a preview that is still
  // waiting: it returns early when no name is set.
  set_PlayingAudio(song->disName);
  if (!HasClip(song)) {
    if (!song->download)
      engine::Log::Error("SongManager.PrePlaySong: \"" + song->disName +
                         "\" is packaged without an audio clip");
    AudioStatics().downloadCallBackItem = song;
    GameTools::StartToolCoroutine(Download(song, {}, {}));
    return;
  }
  if (!song->download) {
    PlayClip(song, song->audioClip.get());
    return;
  }
  if (engine::AudioClip* cached = songs_detail::CachedClip(song->disName)) {
    PlayClip(song, cached);
    return;
  }
  AudioStatics().downloadCallBackItem = song;
  SongItemPtr waiting = song;
  GameTools::StartToolCoroutine(songs_detail::DecodeAudioClip(
      LocalAudioPath(*song), H_Action<engine::AudioClip*>([waiting](engine::AudioClip* clip) {
        if (!clip) return;
        // Cached even when the preview was stopped meanwhile, so the next request skips the
        // decoding.
        AudioStatics().cacheAudioClip[waiting->disName] = clip;
        // A preview replaced or stopped meanwhile stays silent.
        if (songs_detail::SameSong(AudioStatics().downloadCallBackItem, waiting))
          PlayClip(waiting, clip);
      })));
}

void SongManager::PlayClip(const SongItemPtr& song, engine::AudioClip* clip) {
  if (!song) {
    engine::Log::Error("SongManager.PlayClip: no song given");
    return;
  }
  set_PlayingAudio(song->disName);
  engine::AudioSource* source = GameCore::audioSource();
  if (!source) {
    engine::Log::Error("SongManager.PlayClip: no audio player; \"" + song->disName +
                       "\" is not played");
    AudioStatics().downloadCallBackItem = nullptr;
    return;
  }
  if (source->clip()) source->set_timeSamples(0);
  source->set_clip(clip);
  source->Play();
  source->set_volume(1);
  UIHelper::SendMVCMsg("OnSongPlay");
  AudioStatics().downloadCallBackItem = nullptr;
}

void SongManager::StopAllSong() {
  if (engine::AudioSource* source = GameCore::audioSource(); source && source->clip()) {
    source->set_timeSamples(0);
    source->set_volume(1);
    source->set_clip(nullptr);
    source->Stop();
  }
  auto& s = AudioStatics();
  if (s.m_PlayingAudio.empty()) return;
  // The listeners get the name of the stopped song, so this must run before the name is cleared.
  s.onStopPlaySong.Invoke(s.m_PlayingAudio);
  set_PlayingAudio("");
  s.downloadCallBackItem = nullptr;
  UIHelper::SendMVCMsg("OnSongStop");
}

const std::string& SongManager::PlayingAudio() { return AudioStatics().m_PlayingAudio; }

void SongManager::set_PlayingAudio(const std::string& name) {
  AudioStatics().m_PlayingAudio = name;
  // Setting the same name again sends the message again. An empty name sends none; StopAllSong
  // reports the stop itself.
  if (!name.empty()) UIHelper::SendMVCMsg("OnSongSwitch");
}
