/*
 * Limits how many connections each server has open at once. Acquire raises the count under
 * `mutex_` and returns a Slot; releasing that slot lowers the count through Give and wakes the
 * waiters. Slots hold a plain pointer to the limit, so it must outlive them.
 */
#include "framework/net/connection_limit.h"

#include <cctype>
#include <chrono>

namespace framework::net {

std::string ServerKeyOf(std::string_view url) {
  size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string scheme(url.substr(0, start));
  start += 3;
  size_t end = url.find_first_of("/?#", start);
  std::string_view authority =
      url.substr(start, end == std::string_view::npos ? url.npos : end - start);
  // Dropping the user part makes "user@host" and "host" count as one server.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  std::string key = scheme + "://" + std::string(authority);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A port is present when a ":" follows the host (after the "]" of an IPv6 literal).
  size_t hostEnd = authority.empty() || authority.front() != '[' ? 0 : authority.find(']');
  if (hostEnd == std::string_view::npos) hostEnd = 0;
  if (authority.find(':', hostEnd) == std::string_view::npos) {
    if (key.rfind("https://", 0) == 0)
      key += ":443";
    else if (key.rfind("http://", 0) == 0)
      key += ":80";
  }
  return key;
}

ConnectionLimit::Slot& ConnectionLimit::Slot::operator=(Slot&& other) noexcept {
  if (this != &other) {
    // The connection held so far goes back first; otherwise its server would stay counted as one
    // fuller.
    Release();
    owner_ = other.owner_;
    server_ = std::move(other.server_);
    other.owner_ = nullptr;
  }
  return *this;
}

void ConnectionLimit::Slot::Release() {
  if (owner_) owner_->Give(server_);
  owner_ = nullptr;
}

ConnectionLimit::Slot ConnectionLimit::Acquire(const std::string& server,
                                               const std::atomic<bool>* cancel) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (open_[server] >= perServer_) {
    // Looked at only while the server is full: a free connection is granted even if the flag is
    // already raised.
    if (cancel && cancel->load()) return {};
    // Timed, so that a raised cancel flag is seen without anyone notifying.
    freed_.wait_for(lock, std::chrono::milliseconds(50));
  }
  ++open_[server];
  return Slot(this, server);
}

int ConnectionLimit::open(const std::string& server) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = open_.find(server);
  return it == open_.end() ? 0 : it->second;
}

void ConnectionLimit::Give(const std::string& server) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = open_.find(server);
    // Servers without open connections leave the map, so it does not grow with every server ever
    // used.
    if (it != open_.end() && --it->second <= 0) open_.erase(it);
  }
  // Waiters for all servers share one condition variable, so waking a single one could pick a
  // thread whose own server is still full.
  freed_.notify_all();
}

}  // namespace framework::net
