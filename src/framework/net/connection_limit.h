#pragma once
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace framework::net {

// "scheme://host:port" of an address, lower case, default port filled in: the key under which
// connections to one server are counted. Empty for an address without "://".
std::string ServerKeyOf(std::string_view url);

// Counts open connections per server and makes a request wait while its server has the
// maximum. Any thread.
class ConnectionLimit {
 public:
  explicit ConnectionLimit(int perServer) : perServer_(perServer) {}
  ConnectionLimit(const ConnectionLimit&) = delete;
  ConnectionLimit& operator=(const ConnectionLimit&) = delete;

  // One connection to a server, given back when destroyed.
  class Slot {
   public:
    Slot() = default;
    Slot(ConnectionLimit* owner, std::string server) : owner_(owner), server_(std::move(server)) {}
    Slot(Slot&& other) noexcept : owner_(other.owner_), server_(std::move(other.server_)) {
      other.owner_ = nullptr;
    }
    Slot& operator=(Slot&& other) noexcept;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { Release(); }
    explicit operator bool() const { return owner_ != nullptr; }

   private:
    void Release();
    ConnectionLimit* owner_ = nullptr;
    std::string server_;
  };

  // Waits for a free connection to `server`; an empty slot when `cancel` is raised first.
  Slot Acquire(const std::string& server, const std::atomic<bool>* cancel);
  int perServer() const { return perServer_; }
  int open(const std::string& server) const;

 private:
  void Give(const std::string& server);

  const int perServer_;
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  std::map<std::string, int> open_;
};

}  // namespace framework::net
