/*
 * Decides whether a song's audio is ready and makes it so. TryDownloadSong starts a routine that
 * reports at once, decodes a file already on disk, or hands over to Download. Decoded clips go
 * into a per-world cache by song name, from which GetCilp serves downloaded songs, while packaged
 * songs use the clip in their row. Outcomes pass through CallDownloadEvent, except that a missing
 * song is reported to the callback alone.
 */
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/app/application.h"
#include "engine/audio/audio_clip_request.h"
#include "engine/core/log.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_audio_state.h"
#include "progression/songs/song_manager.h"

// Whether a song's audio is present, making it present and decoding it.
namespace fs = std::filesystem;
using songs_detail::AudioStatics;

namespace songs_detail {

engine::AudioClip* CachedClip(const std::string& name) {
  const auto& cache = AudioStatics().cacheAudioClip;
  // Uses find rather than the index operator, which would add an empty entry for each unknown
  // name.
  auto it = cache.find(name);
  return it == cache.end() ? nullptr : it->second.get();
}

bool SameSong(const SongManager::SongItemPtr& a, const SongManager::SongItemPtr& b) {
  // Two null songs are not the same song. Separate row objects with equal names are.
  return a && b && (a == b || a->disName == b->disName);
}

// The path is taken by value because the routine may still be running after the caller's string is
// gone.
engine::Routine DecodeAudioClip(std::string path, H_Action<engine::AudioClip*> done) {
  std::shared_ptr<engine::AudioClipRequest> request = engine::LoadAudioClipAsync("file://" + path);
  co_await request;
  engine::AudioClip* clip = request->clip();
  if (!clip) engine::Log::Error("urlERROR:" + request->error());
  // Lets go of the request before calling back, so this routine does not hold it while the
  // callback runs.
  request.reset();
  if (done) done(clip);
}

}  // namespace songs_detail

namespace {

// The request's routine: present and cached at once, present on disk after decoding it,
// otherwise through a download.
engine::Routine MakeAudioPresent(SongManager::SongItemPtr song,
                                 SongManager::DownloadCallBack callBack,
                                 SongManager::DownloadProgress progress) {
  if (!song) {
    engine::Log::Error("SongManager.TryDownloadSong: no song given");
    // Calls back directly, because the events carry a song name and there is none here.
    if (callBack) callBack(song, "No Song");
    co_return;
  }
  if (!SongManager::HasClip(song)) {
    if (!song->download) {
      // Nothing to fetch for a packaged row; report rather than leave the caller waiting.
      engine::Log::Error("SongManager.TryDownloadSong: \"" + song->disName +
                         "\" is packaged without an audio clip");
      SongManager::CallDownloadEvent(song, callBack, "No AudioClip");
      co_return;
    }
    // Download receives the callback and does its own reporting; calling CallDownloadEvent after
    // it would report twice.
    engine::Routine download = SongManager::Download(song, callBack, progress);
    co_await std::move(download);
    co_return;
  }
  // A packaged clip needs no decoding, and neither does a downloaded song whose clip is still
  // cached.
  if (!song->download || songs_detail::CachedClip(song->disName)) {
    SongManager::CallDownloadEvent(song, callBack, "");
    co_return;
  }
  // The holder is shared with the callback, so the clip is kept by a reference from the moment it
  // is delivered until this routine resumes.
  auto decoded = std::make_shared<engine::Ref<engine::AudioClip>>();
  engine::Routine decode = songs_detail::DecodeAudioClip(
      SongManager::LocalAudioPath(*song),
      H_Action<engine::AudioClip*>([decoded](engine::AudioClip* clip) { *decoded = clip; }));
  co_await std::move(decode);
  if (!*decoded) {
    // A file that does not decode would fail every later request too: drop it, so that the
    // next request downloads the song again.
    std::error_code ignored;
    fs::remove(SongManager::LocalAudioPath(*song), ignored);
    SongManager::GetSongState(song)->downError = "Decode Failed";
    SongManager::CallDownloadEvent(song, callBack, "Decode Failed");
    co_return;
  }
  // Cached before reporting, so that a listener calling GetCilp from the event already gets the
  // clip.
  AudioStatics().cacheAudioClip[song->disName] = *decoded;
  SongManager::CallDownloadEvent(song, callBack, "");
}

}  // namespace

// Built from fileName, not disName, so rows with the same fileName share one file on disk.
std::string SongManager::LocalAudioPath(const SongItem& song) {
  return engine::Application::persistentDataPath() + "/Music" + "/" + song.fileName + ".mp3";
}

bool SongManager::HasClip(const SongItemPtr& song) {
  if (!song) return false;
  if (!song->download) return song->audioClip.get() != nullptr;
  const fs::path path = LocalAudioPath(*song);
  // The error-code overloads turn a file-system failure into "absent" instead of an exception.
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return false;
  // An empty file is never a song, whatever the row's fileSize says.
  if (size == 0) return false;
  // Only a shorter file is refused: with fileSize 5000, a file of 4999 bytes counts as absent,
  // while 5000 or 6000 bytes pass.
  if (static_cast<double>(size) < static_cast<double>(song->fileSize)) {
    engine::Log::Warning("文件大小对不上!");
    return false;
  }
  return true;
}

engine::AudioClip* SongManager::GetCilp(const SongItemPtr& song) {
  // The file is checked even when a clip is cached, so removing a song's file also makes its
  // cached clip unavailable here.
  if (!HasClip(song)) return nullptr;
  if (!song->download) return song->audioClip.get();
  return songs_detail::CachedClip(song->disName);
}

void SongManager::TryDownloadSong(const SongItemPtr& song, DownloadCallBack callBack,
                                  DownloadProgress progress) {
  GameTools::StartToolCoroutine(MakeAudioPresent(song, std::move(callBack), std::move(progress)));
}

// Listeners hear of the outcome before the requester's callback runs. A null song raises the event
// with an empty name.
void SongManager::CallDownloadEvent(const SongItemPtr& song, const DownloadCallBack& callBack,
                                    const std::string& error) {
  const std::string name = song ? song->disName : std::string();
  if (error.empty())
    AudioStatics().OnAudioDownloadFinish.Invoke(name);
  else
    AudioStatics().OnAudioDownloadFiald.Invoke(name, error);
  if (callBack) callBack(song, error);
}

engine::Routine SongManager::GetAudioClip(std::string path, H_Action<engine::AudioClip*> callBack) {
  engine::Routine decode = songs_detail::DecodeAudioClip(
      std::move(path), H_Action<engine::AudioClip*>([callBack](engine::AudioClip* clip) {
        // The callback is skipped on failure, so a caller that must notice one should await the
        // routine rather than wait for the callback.
        if (clip && callBack) callBack(clip);
      }));
  co_await std::move(decode);
}

const std::map<std::string, engine::Ref<engine::AudioClip>>& SongManager::cacheAudioClip() {
  return AudioStatics().cacheAudioClip;
}
const SongManager::SongItemPtr& SongManager::downloadCallBackItem() {
  return AudioStatics().downloadCallBackItem;
}
// The events are handed out as writable references so that callers can subscribe; each world has
// its own set.
engine::Event<void(std::string, int, int)>& SongManager::OnAudioDownloadUpdate() {
  return AudioStatics().OnAudioDownloadUpdate;
}
engine::Event<void(std::string, std::string)>& SongManager::OnAudioDownloadFiald() {
  return AudioStatics().OnAudioDownloadFiald;
}
engine::Event<void(std::string)>& SongManager::OnAudioDownloadFinish() {
  return AudioStatics().OnAudioDownloadFinish;
}
engine::Event<void(std::string)>& SongManager::onStopPlaySong() {
  return AudioStatics().onStopPlaySong;
}
