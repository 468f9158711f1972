/*
 * Supplies the folder and transfer steps of a song download, filling in the default for whichever
 * step the current world has not set.
 */
#include "progression/songs/song_download_io.h"

#include "framework/core/world_local.h"
#include "framework/net/network_tools.h"

SongDownloadIO SongDownloadIO::Defaults() {
  SongDownloadIO io;
  io.makeFolder = [](const std::filesystem::path& folder) {
    // Uses the throwing overload, which is how a failure reaches the caller; a folder that already
    // exists is no error.
    std::filesystem::create_directories(folder);
  };
  io.transfer = [](std::string url, std::string path, H_Action<int, int> progress,
                   H_Action<std::string> failure, H_Action<> finish) {
    return NetworkTools::DownFileAsync(std::move(url), std::move(path), std::move(progress),
                                       std::move(failure), std::move(finish));
  };
  return io;
}

SongDownloadIO& SongDownloadIO::Current() {
  SongDownloadIO& io = framework::WorldLocal<SongDownloadIO>();
  // Each step is checked on its own, so replacing one keeps the default of the other.
  if (!io.makeFolder || !io.transfer) {
    SongDownloadIO defaults = Defaults();
    if (!io.makeFolder) io.makeFolder = std::move(defaults.makeFolder);
    if (!io.transfer) io.transfer = std::move(defaults.transfer);
  }
  return io;
}
