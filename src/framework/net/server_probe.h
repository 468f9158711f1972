#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace framework::net {

// What the checks of one probe share: how many have finished and the first server that
// answered. Counting and taking the first answer happen under one lock, so exactly the first
// answering server wins. Any thread.
class ProbeState {
 public:
  explicit ProbeState(size_t servers) : servers_(servers) {}

  void Report(const std::string& server, bool answered);
  int checked() const;
  bool answered() const;
  std::string winner() const;
  // Still waiting: not every check is done and none has answered.
  bool waiting() const;

 private:
  const size_t servers_;
  mutable std::mutex mutex_;
  int checked_ = 0;
  bool answered_ = false;
  std::string winner_;
};

// The resource servers of the current configuration (the pre-mode list in pre mode), split at
// every comma; one empty entry when nothing is configured.
std::vector<std::string> ConfiguredServers();

}  // namespace framework::net
