#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "framework/net/network_tools.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_audio_state.h"
#include "progression/songs/song_download_io.h"
#include "progression/songs/song_manager.h"
#include "services/analytics/analytic_data_helper.h"

// The download of a song's file into the music folder, and its handlers.
namespace fs = std::filesystem;
using songs_detail::AudioStatics;
using songs_detail::RunningDownload;

namespace {

using SongItemPtr = SongManager::SongItemPtr;

// One download from its start to its report.
struct DownloadJob {
  SongItemPtr song;
  std::shared_ptr<SongState> state;
  SongManager::DownloadCallBack callBack;
  SongManager::DownloadProgress progress;
  std::shared_ptr<RunningDownload> running;
};

// The one report of a job: the events and the caller, then the waiting requests are let go.
void Report(DownloadJob& job, const std::string& error) {
  if (job.running->done) return;
  job.running->error = error;
  job.running->done = true;
  auto& running = AudioStatics().running;
  auto it = running.find(job.song->disName);
  if (it != running.end() && it->second == job.running) running.erase(it);
  SongManager::CallDownloadEvent(job.song, job.callBack, error);
}

void Fail(DownloadJob& job, const std::string& error) {
  if (job.running->done) return;
  engine::Log::Error("DownloadFaild:" + error);
  job.state->downloading = false;
  job.state->downError = error;
  // A partial file would be taken for the song by a later presence check.
  std::error_code ignored;
  fs::remove(SongManager::LocalAudioPath(*job.song), ignored);
  Report(job, error);
}

void OnProgress(DownloadJob& job, int total, int chunk) {
  // Progress and failure reach the main thread through different queues, so a piece sent
  // before the failure can arrive after it: it must not mark the ended request as running.
  if (job.running->done) return;
  SongState& state = *job.state;
  state.downloading = true;
  state.allSize = total;
  state.downloadSize += chunk;
  AudioStatics().OnAudioDownloadUpdate.Invoke(job.song->disName, state.downloadSize, state.allSize);
  if (job.progress) job.progress(state.downloadSize, state.allSize);
}

void Finish(const std::shared_ptr<DownloadJob>& job) {
  if (job->running->done) return;
  job->state->downloading = false;
  const SongState& state = *job->state;
  // Fewer bytes than the server announced: the transfer was cut short.
  if (!SongManager::HasClip(job->song) ||
      (state.allSize > 0 && state.downloadSize < state.allSize)) {
    Fail(*job, "Unknown Error");
    return;
  }
  job->state->downError = std::string();
  if (songs_detail::SameSong(SongManager::downloadCallBackItem(), job->song))
    SongManager::PrePlaySong(job->song);
  const std::string path = SongManager::LocalAudioPath(*job->song);
  GameTools::StartToolCoroutine(songs_detail::DecodeAudioClip(
      path, H_Action<engine::AudioClip*>([job, path](engine::AudioClip* clip) {
        if (!clip) {
          // Complete but undecodable: drop the file so that the next request fetches it again.
          std::error_code ignored;
          fs::remove(path, ignored);
          job->state->downError = "Decode Failed";
          Report(*job, "Decode Failed");
          return;
        }
        AudioStatics().cacheAudioClip[job->song->disName] = clip;
        Report(*job, "");
      })));
}

// The end is handled a frame later: the progress queued before it is drained after the
// end's queue within a frame, and must be counted first.
engine::Routine FinishAfterProgress(std::shared_ptr<DownloadJob> job) {
  co_await engine::NextFrame{};
  Finish(job);
}

void OnFinish(const std::shared_ptr<DownloadJob>& job) {
  GameTools::StartToolCoroutine(FinishAfterProgress(job));
}

EventProperties PageAndSong(const SongItem& song) {
  EventProperties properties = EventProperties::object();
  properties["page"] = SongManager::currentPage();
  properties["song_id"] = song.disName;
  return properties;
}

}  // namespace

engine::Routine SongManager::Download(SongItemPtr song, DownloadCallBack callBack,
                                      DownloadProgress progress) {
  if (!song) {
    engine::Log::Error("SongManager.Download: no song given");
    if (callBack) callBack(song, "No Song");
    co_return;
  }
  if (!song->download) co_return;
  std::shared_ptr<SongState> state = GetSongState(song);
  if (state->downloading) {
    auto live = AudioStatics().running.find(song->disName);
    if (live != AudioStatics().running.end()) {
      engine::Log::Warning("重复下载!");
      // Wait for the running download and hand its outcome on, so this caller hears once too.
      std::shared_ptr<RunningDownload> running = live->second;
      while (!running->done) co_await engine::NextFrame{};
      if (callBack) callBack(song, running->error);
      co_return;
    }
    // No download outlives the app: a flag read back from the save file is stale.
    engine::Log::Warning("SongManager.Download: \"" + song->disName +
                         "\" was saved while downloading; downloading it again");
    state->downloading = false;
  }

  const fs::path folder = engine::Application::persistentDataPath() + "/Music";
  try {
    SongDownloadIO::Current().makeFolder(folder);
  } catch (const std::exception& e) {
    if (NetworkTools::IsDiskFull(e)) {
      // Reported like every other failure: screens follow the events, not the callback.
      state->downError = "Disk Full";
      CallDownloadEvent(song, callBack, "Disk Full");
      co_return;
    }
  }

  const std::string path = LocalAudioPath(*song);
  std::error_code ignored;
  fs::remove(path, ignored);
  state->downloading = true;
  state->allSize = 1;
  state->downloadSize = 0;

  auto job = std::make_shared<DownloadJob>();
  job->song = song;
  job->state = state;
  job->callBack = std::move(callBack);
  job->progress = std::move(progress);
  job->running = std::make_shared<RunningDownload>();
  AudioStatics().running[song->disName] = job->running;

  if (fs::exists(path, ignored)) {
    // Writing over a file that cannot be deleted is hopeless; fail rather than stay stuck.
    Fail(*job, "Delete Failed");
    co_return;
  }

  AnalyticDataHelper::Track(Event_DataType::song_load_request, PageAndSong(*song));
  engine::Routine transfer = SongDownloadIO::Current().transfer(
      song->downloadURL, path,
      H_Action<int, int>([job](int total, int chunk) { OnProgress(*job, total, chunk); }),
      H_Action<std::string>([job](std::string text) { Fail(*job, text); }),
      H_Action<>([job] { OnFinish(job); }));
  co_await std::move(transfer);
}
