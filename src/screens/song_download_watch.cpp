/*
 * Passes a song's download result to the screen that waits for it. Watch subscribes to the finish
 * and failure events, and both go through Deliver, which filters by song name and by whether the
 * view is shown.
 */
#include "screens/song_download_watch.h"

#include "ui/framework/ui_helper.h"

void SongDownloadWatch::Watch(const engine::Object* owner, std::string viewName,
                              const SongManager::SongItemPtr* item, Outcome outcome) {
  Stop();
  viewName_ = std::move(viewName);
  // Keeps the address of the screen's field, so Deliver compares with the song held there at that
  // moment; the field must outlive the watch.
  item_ = item;
  outcome_ = std::move(outcome);
  finished_ = engine::Delegate<void(std::string)>(
      owner, [this](std::string songName) { Deliver(songName, ""); });
  failed_ = engine::Delegate<void(std::string, std::string)>(
      owner,
      [this](std::string songName, std::string error) { Deliver(songName, std::move(error)); });
  SongManager::OnAudioDownloadFinish() += finished_;
  SongManager::OnAudioDownloadFiald() += failed_;
}

void SongDownloadWatch::Stop() {
  // Clearing the delegates afterwards makes a repeated Stop harmless.
  if (finished_) SongManager::OnAudioDownloadFinish() -= finished_;
  if (failed_) SongManager::OnAudioDownloadFiald() -= failed_;
  finished_ = {};
  failed_ = {};
}

void SongDownloadWatch::Deliver(const std::string& songName, std::string error) const {
  if (!item_ || !*item_ || (*item_)->disName != songName || !UIHelper::IsShow(viewName_)) return;
  if (outcome_) outcome_(*item_, std::move(error));
}
