#pragma once
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/local_http_server.h"

namespace nettest {

// What the server writes on one connection: the pieces in order with `pauseMs` between them,
// then `stallMs` of silence, then it closes. `hold` keeps the answer back until the server
// releases its held connections.
struct Script {
  std::vector<std::string> pieces;
  int pauseMs = 0;
  int stallMs = 0;
  bool hold = false;
};

inline std::string Head(int code, const std::string& reason, std::vector<std::string> headers) {
  std::string head = "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\n";
  for (const std::string& h : headers) head += h + "\r\n";
  return head + "Connection: close\r\n\r\n";
}

// A whole answer, with "Content-Length" unless `withLength` is false (then the end of the
// connection ends the body).
inline Script Answer(int code, const std::string& reason, const std::string& body,
                     bool withLength = true, std::vector<std::string> headers = {}) {
  if (withLength) headers.push_back("Content-Length: " + std::to_string(body.size()));
  return Script{{Head(code, reason, headers) + body}};
}

// The head at once, then the body in pieces of `pieceBytes` with `pauseMs` between them.
inline Script Trickle(const std::string& body, size_t pieceBytes, int pauseMs) {
  Script s;
  s.pieces.push_back(Head(200, "OK", {"Content-Length: " + std::to_string(body.size())}));
  for (size_t i = 0; i < body.size(); i += pieceBytes)
    s.pieces.push_back(body.substr(i, pieceBytes));
  s.pauseMs = pauseMs;
  return s;
}

// An HTTP server on 127.0.0.1 with one thread per connection, so many requests can be open
// at once. Connections still held are released when no new one came for `quietMs`, or as soon
// as `releaseAt` are open. Everything stops when the server is destroyed or after `lifetime`.
class ScriptedHttpServer {
 public:
  using Route = std::function<Script(const ReceivedRequest&)>;

  explicit ScriptedHttpServer(std::map<std::string, Route> routes, int releaseAt = 1 << 30,
                              int quietMs = 300,
                              std::chrono::seconds lifetime = std::chrono::seconds(40))
      : routes_(std::move(routes)),
        releaseAt_(releaseAt),
        quiet_(quietMs),
        deadline_(std::chrono::steady_clock::now() + lifetime) {
    ::listen(listener_.fd(), 128);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~ScriptedHttpServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
  }
  ScriptedHttpServer(const ScriptedHttpServer&) = delete;
  ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

  int port() const { return listener_.port(); }
  std::string Url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port()) + target;
  }
  std::vector<ReceivedRequest> received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  // The most connections that were open at the same time.
  int maxOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxOpen_;
  }

 private:
  using Clock = std::chrono::steady_clock;

  bool Stopped() const { return stop_ || Clock::now() >= deadline_; }

  // Sleeps unless the server stops first; false when it stopped.
  bool Pause(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto until = std::min(Clock::now() + std::chrono::milliseconds(ms), deadline_);
    changed_.wait_until(lock, until, [this] { return stop_.load(); });
    return !Stopped();
  }

  void Accept() {
    while (!Stopped()) {
      int fd = AcceptWithin(listener_.fd(), 20);
      if (fd < 0) continue;
      timeval limit{5, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      std::lock_guard<std::mutex> lock(mutex_);
      ++open_;
      maxOpen_ = std::max(maxOpen_, open_);
      lastAccept_ = Clock::now();
      connections_.emplace_back([this, fd] { Serve(fd); });
      changed_.notify_all();
    }
  }

  void Serve(int fd) {
    bool counted = true;
    ReceivedRequest request;
    if (ReadRequest(fd, request)) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(request);
      }
      std::string path = request.path.substr(0, request.path.find('?'));
      auto it = routes_.find(path);
      Script script =
          it != routes_.end() ? it->second(request) : Answer(404, "Not Found", "no route");
      if (script.hold) Hold();
      for (size_t i = 0; i < script.pieces.size() && !Stopped(); ++i) {
        if (i > 0 && script.pauseMs > 0 && !Pause(script.pauseMs)) break;
        // The connection stops counting as open before its last byte goes out: once the client
        // has the whole answer it may open the next connection at once, before this thread
        // gets to close this one, and the count must not see both.
        if (i + 1 == script.pieces.size() && script.stallMs == 0) Closed(counted);
        ::send(fd, script.pieces[i].data(), script.pieces[i].size(), MSG_NOSIGNAL);
      }
      if (script.stallMs > 0) Pause(script.stallMs);
      ::shutdown(fd, SHUT_WR);
    }
    ::close(fd);
    Closed(counted);
  }

  void Closed(bool& counted) {
    if (!counted) return;
    counted = false;
    std::lock_guard<std::mutex> lock(mutex_);
    --open_;
  }

  void Hold() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!Stopped() && open_ < releaseAt_ && Clock::now() - lastAccept_ < quiet_)
      changed_.wait_for(lock, std::chrono::milliseconds(20));
  }

  bool ReadRequest(int fd, ReceivedRequest& r) {
    std::string data;
    size_t headEnd = std::string::npos, wanted = 0;
    while (!Stopped()) {
      char buffer[4096];
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      data.append(buffer, static_cast<size_t>(n));
      if (headEnd == std::string::npos) {
        headEnd = data.find("\r\n\r\n");
        if (headEnd == std::string::npos) continue;
        r.head = data.substr(0, headEnd);
        size_t cl = r.head.find("Content-Length: ");
        if (cl != std::string::npos) wanted = std::stoul(r.head.substr(cl + 16));
        size_t sp1 = r.head.find(' '), sp2 = r.head.find(' ', sp1 + 1);
        r.method = r.head.substr(0, sp1);
        r.path = r.head.substr(sp1 + 1, sp2 - sp1 - 1);
      }
      if (data.size() >= headEnd + 4 + wanted) {
        r.body = data.substr(headEnd + 4, wanted);
        return true;
      }
    }
    return false;
  }

  Listener listener_{/*listen=*/false};
  std::map<std::string, Route> routes_;
  const int releaseAt_;
  const std::chrono::milliseconds quiet_;
  const Clock::time_point deadline_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<bool> stop_{false};
  int open_ = 0;
  int maxOpen_ = 0;
  Clock::time_point lastAccept_ = Clock::now();
  std::vector<ReceivedRequest> received_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace nettest
