#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/routine/routine.h"
#include "framework/core/h_action.h"

// The file-system and network steps of a song download, per world. The defaults make the
// folder with std::filesystem and transfer through NetworkTools::DownFileAsync (TLS verified);
// tests swap them to reproduce a full disk or to drop the transfer's finishing pause.
struct SongDownloadIO {
  using MakeFolder = std::function<void(const std::filesystem::path& folder)>;
  using Transfer =
      std::function<engine::Routine(std::string url, std::string path, H_Action<int, int> progress,
                                    H_Action<std::string> failure, H_Action<> finish)>;

  MakeFolder makeFolder;  // throws on failure
  Transfer transfer;

  static SongDownloadIO Defaults();
  // The world's steps; reset them with Defaults().
  static SongDownloadIO& Current();
};
