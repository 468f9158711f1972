/*
 * Keeps the shared tally of one probe and splits the configured server list. Workers call Report
 * while the main thread polls waiting, so each accessor takes the lock.
 */
#include "framework/net/server_probe.h"

#include "framework/resources/resource_const.h"

namespace framework::net {

// A failed check only raises the count; a second answer is counted too but leaves the winner
// alone.
void ProbeState::Report(const std::string& server, bool answered) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (answered && !answered_) {
    answered_ = true;
    winner_ = server;
  }
  ++checked_;
}

int ProbeState::checked() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return checked_;
}

bool ProbeState::answered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return answered_;
}

std::string ProbeState::winner() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return winner_;
}

bool ProbeState::waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<size_t>(checked_) < servers_ && !answered_;
}

std::vector<std::string> ConfiguredServers() {
  std::string list;
  const auto& json = ResourceConst::ResJson();
  if (json && json->data)
    list = ResourceConst::PreMode() ? json->data->PreResServer : json->data->ResServer;
  std::vector<std::string> servers;
  size_t start = 0;
  while (true) {
    // "a,,b" gives "a", "" and "b". The last piece is added before the break, so the result has at
    // least one entry.
    size_t comma = list.find(',', start);
    servers.push_back(
        list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return servers;
}

}  // namespace framework::net
