/*
 * Formats byte counts, computes MD5 digests and hands out pooled stopwatches. The file and string
 * digests share one routine that pulls chunks from a callback until it reports the end, so a file
 * is never held in memory whole. Digest failures are thrown as runtime errors that start with the
 * caller's prefix. Stopwatches come from a pool kept through WorldLocal and go back to it when
 * recycled.
 */
#include "framework/tasks/game_tools_text.h"

#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/app/screen.h"
#include "framework/core/world_local.h"
#include "framework/tasks/object_pool.h"

namespace framework {
namespace {

struct StopwatchPoolState {
  ObjectPool<engine::Stopwatch> stopwatchPool;
};

std::string Hex(const unsigned char* digest, unsigned length) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned i = 0; i < length; ++i) {
    // High half of the byte first, so 0xAF becomes "af".
    out += digits[digest[i] >> 4];
    out += digits[digest[i] & 15];
  }
  return out;
}

// Feeds `read` chunks into MD5; `read` returns false at the end.
template <class Read>
std::string Md5Of(Read&& read, const char* failure) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (!ctx) throw std::runtime_error(std::string(failure) + "out of memory");
  // The guard frees the context on every exit, including an exception thrown by `read`.
  struct Free {
    EVP_MD_CTX* c;
    ~Free() { EVP_MD_CTX_free(c); }
  } guard{ctx};
  if (EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1)
    throw std::runtime_error(std::string(failure) + "digest unavailable");
  std::vector<char> chunk;
  while (read(chunk)) {
    // An empty chunk is skipped without ending the loop; only a false return from `read` does
    // that.
    if (!chunk.empty() && EVP_DigestUpdate(ctx, chunk.data(), chunk.size()) != 1)
      throw std::runtime_error(std::string(failure) + "digest update failed");
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (EVP_DigestFinal_ex(ctx, digest, &length) != 1)
    throw std::runtime_error(std::string(failure) + "digest final failed");
  return Hex(digest, length);
}

}  // namespace

std::string GameToolsText::CountSize(double Size) {
  char buffer[64];
  constexpr double kib = 1024.0, mib = kib * 1024.0, gib = mib * 1024.0;
  // Each limit belongs to the next unit: 1024 prints as "1.00 Kb" and 1536 as "1.50 Kb".
  if (Size < kib) std::snprintf(buffer, sizeof buffer, "%.2f Byte", Size);
  else if (Size < mib) std::snprintf(buffer, sizeof buffer, "%.2f Kb", Size / kib);
  else if (Size < gib) std::snprintf(buffer, sizeof buffer, "%.2f Mb", Size / mib);
  else std::snprintf(buffer, sizeof buffer, "%.2f Gb", Size / gib);
  return buffer;
}

std::string GameToolsText::Md5file(const std::string& file) {
  const char* failure = "md5file() fail, error:";
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(std::string(failure) + "Could not open file '" + file + "'.");
  return Md5Of(
      [&](std::vector<char>& chunk) {
        chunk.resize(64 * 1024);
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // Only bad() counts as a failure, because a short last read also sets the fail and end
        // flags.
        if (in.bad()) throw std::runtime_error(std::string(failure) + "read failed: " + file);
        // Trims the chunk to the bytes really read, so no padding is hashed; a read of 0 bytes
        // then ends the loop.
        chunk.resize(static_cast<size_t>(in.gcount()));
        return !chunk.empty();
      },
      failure);
}

std::string GameToolsText::Md5String(const std::string& str) {
  // Lets the callback deliver the string once and report the end on the second call. An empty
  // string gives the digest of no bytes.
  bool fed = false;
  return Md5Of(
      [&](std::vector<char>& chunk) {
        if (fed) return false;
        fed = true;
        chunk.assign(str.begin(), str.end());
        return true;
      },
      "md5String() fail, error:");
}

// The caller owns the stopwatch until it passes it to RecyclStopWatch.
std::unique_ptr<engine::Stopwatch> GameToolsText::GetStopWatch() {
  return WorldLocal<StopwatchPoolState>().stopwatchPool.New();
}

void GameToolsText::RecyclStopWatch(std::unique_ptr<engine::Stopwatch> sw) {
  WorldLocal<StopwatchPoolState>().stopwatchPool.Store(std::move(sw));
}

bool GameToolsText::TimeJudge(const engine::Stopwatch& sw, int64_t timems) {
  // The limit itself does not count as passed: 100 ms elapsed against 100 is false.
  return sw.ElapsedMilliseconds() > timems;
}

void GameToolsText::GC() { engine::GarbageCollector::Collect(); }

}  // namespace framework
