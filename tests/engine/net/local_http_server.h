/*
 * Runs a small HTTP server on the loopback address so that client code can be tested against real
 * sockets. The constructor starts a thread that accepts a connection, reads one request, records
 * it, looks up a handler by path and sends back the response it returns. The test thread shares
 * the recorded requests with it under a mutex and the stop flag through an atomic. Waits use short
 * polls, so that flag and the deadline are noticed quickly.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

// A listening socket on 127.0.0.1 with a free port, closed on destruction.
class Listener {
 public:
  // Port 0 lets the system pick a free port, which getsockname then reads back. With listen false
  // the port is held but connections to it are refused.
  explicit Listener(bool listen = true) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (listen) ::listen(fd_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~Listener() { ::close(fd_); }
  // A copy would close the same descriptor twice.
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  int fd() const { return fd_; }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Waits up to `ms` for a connection; -1 when none came.
inline int AcceptWithin(int listenFd, int ms) {
  pollfd p{listenFd, POLLIN, 0};
  if (::poll(&p, 1, ms) <= 0) return -1;
  return ::accept(listenFd, nullptr, nullptr);
}

struct Response {
  int code = 200;
  std::string reason = "OK";
  std::string body;
  // Serve adds the line ending as well as Content-Length and Connection, so leave those out here.
  std::vector<std::string> headers;  // "Name: value"
  bool hang = false;                 // accept, read, never answer
};

inline Response Reply(int code, std::string reason, std::string body,
                      std::vector<std::string> headers = {}) {
  Response r;
  r.code = code;
  r.reason = std::move(reason);
  r.body = std::move(body);
  r.headers = std::move(headers);
  return r;
}

// head holds the request line and headers without the closing blank line; body is cut to the
// announced length.
struct ReceivedRequest {
  std::string method, path, head, body;
};

// A tiny HTTP/1.1 server on a thread: one connection at a time, routes by path, answers and
// closes. It stops when destroyed or, at the latest, after `lifetime` even if nobody stops it.
class LocalHttpServer {
 public:
  using Route = std::function<Response(const ReceivedRequest&)>;

  explicit LocalHttpServer(std::map<std::string, Route> routes,
                           std::chrono::seconds lifetime = std::chrono::seconds(30))
      : routes_(std::move(routes)), deadline_(std::chrono::steady_clock::now() + lifetime) {
    // Started last, once the members Serve uses are ready. The socket is already listening, so
    // clients may connect as soon as the constructor returns.
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    // The flag must be set before joining, or the wait would last until the deadline. A running
    // handler has to return first.
    stop_ = true;
    thread_.join();
  }
  int port() const { return listener_.port(); }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
  }
  // Returns a copy, since the server thread may append at any moment.
  std::vector<ReceivedRequest> received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }

 private:
  bool Running() const { return !stop_ && std::chrono::steady_clock::now() < deadline_; }

  void Serve() {
    // Descriptors left unanswered stay open until the loop ends, so those clients keep waiting
    // while others are served.
    std::vector<int> hanging;
    while (Running()) {
      int fd = AcceptWithin(listener_.fd(), 50);
      if (fd < 0) continue;
      ReceivedRequest request;
      if (!ReadRequest(fd, request)) {
        ::close(fd);
        continue;
      }
      {
        // Recorded before the reply is sent, so a client that has its answer can find the request
        // in received(). The lock is released before the handler runs, so a handler may call
        // received() too.
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(request);
      }
      // The match is exact and includes any query string. Handlers run on the server thread.
      auto it = routes_.find(request.path);
      Response response =
          it != routes_.end() ? it->second(request) : Reply(404, "Not Found", "no route");
      if (response.hang) {
        hanging.push_back(fd);
        continue;
      }
      std::string out =
          "HTTP/1.1 " + std::to_string(response.code) + " " + response.reason + "\r\n";
      for (const std::string& h : response.headers) out += h + "\r\n";
      out += "Content-Length: " + std::to_string(response.body.size()) +
             "\r\nConnection: close\r\n\r\n";
      out += response.body;
      ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
      ::shutdown(fd, SHUT_WR);
      ::close(fd);
    }
    for (int fd : hanging) ::close(fd);
  }

  bool ReadRequest(int fd, ReceivedRequest& r) {
    std::string data;
    // Without a length header wanted stays 0, and the request ends with its head.
    size_t headEnd = std::string::npos, wanted = 0;
    while (Running()) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char buffer[4096];
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      data.append(buffer, static_cast<size_t>(n));
      if (headEnd == std::string::npos) {
        // The whole buffer is searched each time because the blank line may be split between two
        // reads.
        headEnd = data.find("\r\n\r\n");
        if (headEnd == std::string::npos) continue;
        r.head = data.substr(0, headEnd);
        size_t cl = r.head.find("Content-Length: ");
        if (cl != std::string::npos) wanted = std::stoul(r.head.substr(cl + 16));
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4.
        size_t sp1 = r.head.find(' '), sp2 = r.head.find(' ', sp1 + 1);
        r.method = r.head.substr(0, sp1);
        r.path = r.head.substr(sp1 + 1, sp2 - sp1 - 1);
      }
      // The 4 is the blank-line marker: a head of 20 bytes and a body of 5 need 29 in all.
      if (data.size() >= headEnd + 4 + wanted) {
        r.body = data.substr(headEnd + 4, wanted);
        return true;
      }
    }
    return false;
  }

  Listener listener_;
  std::map<std::string, Route> routes_;
  std::chrono::steady_clock::time_point deadline_;
  std::atomic<bool> stop_{false};
  // Mutable so that the const received() can lock it.
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> received_;
  std::thread thread_;
};

}  // namespace nettest
