#pragma once
#include <string>

#include "engine/core/delegate.h"
#include "progression/songs/song_manager.h"

// The song manager's download outcome for the song a screen is preparing. Outcomes for another
// song, or arriving while the screen is hidden, are ignored. Followed from Watch until Stop or
// the owning view's end.
class SongDownloadWatch {
 public:
  // The awaited song and "" or the download's error.
  using Outcome = H_Action<SongManager::SongItemPtr, std::string>;

  SongDownloadWatch() = default;
  SongDownloadWatch(const SongDownloadWatch&) = delete;
  SongDownloadWatch& operator=(const SongDownloadWatch&) = delete;

  // `item` is the screen's field holding the awaited song; `owner` the view.
  void Watch(const engine::Object* owner, std::string viewName,
             const SongManager::SongItemPtr* item, Outcome outcome);
  void Stop();

 private:
  void Deliver(const std::string& songName, std::string error) const;

  std::string viewName_;
  const SongManager::SongItemPtr* item_ = nullptr;
  Outcome outcome_;
  engine::Delegate<void(std::string)> finished_;
  engine::Delegate<void(std::string, std::string)> failed_;
};
