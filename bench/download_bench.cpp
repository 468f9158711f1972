// A 50 MiB download over loopback: the game's download (a worker writing the file, progress
// and the finish reaching the main thread through the toolbox's queues, frames stepped as fast
// as they go) beside the curl program fetching the same file from the same server. Rounds
// alternate; the medians and their ratio are printed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/net/download_task.h"
#include "framework/net/worker_threads.h"
#include "framework/tasks/game_tools.h"

// Serves a fixed body from a thread of this process and times two clients fetching it in turn: a
// spawned curl, which inherits the environment declared here, and the game's download routine,
// driven by stepping the world's frames. Both timers return a negative number on failure, and the
// first bad round ends the benchmark with exit code 1. A round also counts only if the game's file
// and its summed progress both match the body's size. The server must be listening before the
// first round and lives until main returns.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 52,428,800 bytes, the figure that both the file size and the progress sum are checked against.
constexpr size_t kFileBytes = 50u * 1024 * 1024;
// An odd count gives the median a true middle sample.
constexpr int kRounds = 7;

// Answers every GET on 127.0.0.1 with the same body, one connection at a time.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::string body) : body_(std::move(body)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The port stays zero, so the kernel picks a free one at bind; getsockname then reads it back
    // for Url().
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(listener_, 16);
    // The socket is already listening when the thread starts, so a client that connects early
    // waits in the backlog and is not refused.
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    // The flag must be set before the shutdown: that wakes the blocked accept with an error, and
    // Serve then sees the flag and leaves its loop. The join keeps the members alive until the
    // thread is done with them.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/song.mp3"; }

 private:
  void Serve() {
    while (!stopping_) {
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[4096];
      // The request head may arrive in several pieces, so reading goes on until the blank line
      // that ends it. Its content is not looked at: any path gets the same answer.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      std::string head = "HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: " +
                         std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n";
      SendAll(client, head.data(), head.size());
      SendAll(client, body_.data(), body_.size());
      ::shutdown(client, SHUT_WR);
      // Waits for the client to close its side. Closing a socket with unread input can reset the
      // connection and destroy body bytes still on their way.
      while (::recv(client, buffer, sizeof buffer, 0) > 0) {
      }
      ::close(client);
    }
  }
  static void SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
      // MSG_NOSIGNAL turns a vanished client into an error return; the default SIGPIPE would end
      // the whole benchmark. A send may also take only part of the data, hence the loop.
      ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
      if (n <= 0) return;
      data += n;
      size -= static_cast<size_t>(n);
    }
  }
  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The time runs from the spawn to the exit of the process, so curl's start-up is part of it.
// Returns -1 if curl cannot be started, is killed or exits with an error.
double CurlSeconds(const std::string& url, const fs::path& target) {
  std::string out = target.string();
  // With -f an HTTP error becomes a non-zero exit code, and without it an error page would pass as
  // a download. The list must end in a null pointer.
  const char* argv[] = {"curl", "-s", "-f", "-o", out.c_str(), url.c_str(), nullptr};
  auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  double s = Seconds(Clock::now() - start);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

// The game's download, from the start of the routine to the finish callback on the main thread.
double GameSeconds(engine::World& world, const std::string& url, const fs::path& target,
                   long& progressBytes, long& progressCalls) {
  framework::net::DownloadOptions options;
  options.limits.headTimeoutMs = 5000;
  options.finishDelay = std::chrono::milliseconds(0);  // the fixed pause is not transfer time
  bool finished = false, failed = false;
  // Reset on each call, so after the rounds the caller holds the last round's counts.
  progressBytes = progressCalls = 0;
  // piece is added up as the bytes new since the previous report. The callbacks refer to this
  // function's locals, so the loop below must not return before one of them has reported the end.
  framework::net::DownloadCallbacks callbacks{[&](int, int piece) {
                                                progressBytes += piece;
                                                ++progressCalls;
                                              },
                                              [&](std::string) { failed = true; },
                                              [&] { finished = true; }};
  auto start = Clock::now();
  // Starting the routine is not enough: it moves on only as the loop below steps frames.
  GameTools::StartToolCoroutine(
      framework::net::RunDownloadTask(url, target.string(), options, std::move(callbacks)));
  while (!finished && !failed) world.Frame(1.0 / 60.0);
  double s = Seconds(Clock::now() - start);
  return failed ? -1 : s;
}

// Takes a copy, so the caller's order survives the sort. Seven values give index 3, the fourth
// smallest; the list must not be empty.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  engine::Log::SetEcho(false);
  std::string body(kFileBytes, '\0');
  // The i / 251 term shifts the pattern as it goes, so it does not simply repeat every 256 bytes:
  // byte 251 is (1757 + 1) & 0xFF = 222.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  LoopbackServer server(body);
  const fs::path dir = fs::temp_directory_path() / ("download_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);

  engine::World world;
  world.MakeCurrent();
  engine::App().persistentDataPath = dir.string();
  // Reaching the instance and stepping one frame before the rounds keeps first-use work out of the
  // first timing.
  GameTools::Instance();
  world.Frame(1.0 / 60.0);

  std::vector<double> curl, game;
  long progressBytes = 0, progressCalls = 0;
  for (int round = 0; round < kRounds; ++round) {
    double c = CurlSeconds(server.Url(), dir / "curl.mp3");
    double g = GameSeconds(world, server.Url(), dir / "game.mp3", progressBytes, progressCalls);
    if (c < 0 || g < 0 || fs::file_size(dir / "game.mp3") != kFileBytes ||
        progressBytes != static_cast<long>(kFileBytes)) {
      std::fprintf(
          stderr,
          "download_bench: a download failed (curl %.3f s, game %.3f s; is curl on the PATH?)\n", c,
          g);
      fs::remove_all(dir);
      return 1;
    }
    curl.push_back(c);
    game.push_back(g);
  }
  // Lets the workers come to rest, for up to 30 seconds, before the directory they wrote into is
  // removed.
  framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30));
  fs::remove_all(dir);
  double c = Median(curl), g = Median(game);
  std::printf("50 MiB over loopback, median of %d rounds\n", kRounds);
  std::printf("  curl:          %.1f ms\n", c * 1000);
  std::printf("  game download: %.1f ms (%ld progress reports)\n", g * 1000, progressCalls);
  // Above 1 the game's download is slower than curl.
  std::printf("  ratio:         %.2f (goal: at most 1.25)\n", g / c);
  return 0;
}
