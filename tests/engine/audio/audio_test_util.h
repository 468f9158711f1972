/*
 * Helpers for audio tests: finding and copying test files, building WAV files in memory, judging a
 * tone by its sign changes, and running frames while a worker thread finishes. MakeWav encodes the
 * samples first, because the sizes in the headers depend on them, and then joins the header, the
 * format chunk and the data.
 */
#pragma once
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/world.h"
#include "support/test_data_path.h"

namespace audiotest {

inline std::string ClipPath(const std::string& name) {
  return TestDataPath("audio/" + name);
}

// A file that cannot be opened gives an empty string.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces an existing file. The temporary stream closes at the end of the statement, so the bytes
// can be read back right after.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A RIFF WAVE file of `values` (interleaved, in [-1, 1]) in the given sample layout.
struct WavLayout {
  uint16_t tag = 1;  // 1 integer PCM, 3 float
  int bits = 16;
  int channels = 1;
  int rate = 44100;
  bool extensible = false;
};

inline std::string MakeWav(const WavLayout& f, const std::vector<double>& values) {
  // Appends the low bytes first: 0x1234 in two bytes becomes 34 12.
  auto le = [](std::string& s, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string data;
  for (double v : values) {
    if (f.tag == 3 && f.bits == 32) {
      float x = static_cast<float>(v);
      uint32_t u;
      std::memcpy(&u, &x, 4);
      le(data, u, 4);
    } else if (f.tag == 3) {
      uint64_t u;
      std::memcpy(&u, &v, 8);
      le(data, u, 8);
    } else if (f.bits == 8) {
      // Eight-bit samples are unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
      le(data, static_cast<uint64_t>(std::lround(v * 127.0) + 128), 1);
    } else {
      double full = std::ldexp(1.0, f.bits - 1) - 1;
      // Full scale is 32767 for 16 bits. The signed step keeps the two's complement bits, so -1
      // becomes -32767 and is written as 01 80.
      le(data, static_cast<uint64_t>(static_cast<int64_t>(std::llround(v * full))), f.bits / 8);
    }
  }
  int block = f.channels * f.bits / 8;
  std::string fmt;
  le(fmt, f.extensible ? 0xFFFE : f.tag, 2);
  le(fmt, static_cast<uint64_t>(f.channels), 2);
  le(fmt, static_cast<uint64_t>(f.rate), 4);
  le(fmt, static_cast<uint64_t>(f.rate * block), 4);
  le(fmt, static_cast<uint64_t>(block), 2);
  le(fmt, static_cast<uint64_t>(f.bits), 2);
  if (f.extensible) {
    // The 22 bytes that follow are 2 for the valid bits, 4 for the mask, 2 for the real format tag
    // and 14 for the rest.
    le(fmt, 22, 2);
    le(fmt, static_cast<uint64_t>(f.bits), 2);
    le(fmt, 0, 4);  // channel mask
    le(fmt, f.tag, 2);
    // The length is given because the text starts with a zero byte, which would otherwise end it.
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string out = "RIFF";
  // Counts everything after this field: a 16-byte format chunk and 4 data bytes give 40, in a file
  // of 48.
  le(out, 4 + 8 + fmt.size() + 8 + data.size(), 4);
  out += "WAVEfmt ";
  le(out, fmt.size(), 4);
  out += fmt;
  out += "data";
  le(out, data.size(), 4);
  return out + data;
}

// Sign changes of one channel: a sine of f Hz over t seconds has about 2·f·t.
inline int ZeroCrossings(const engine::AudioClip& clip, int channel) {
  // Zero counts as positive, so touching zero from above is no crossing.
  int count = 0;
  float previous = clip.Sample(0, channel);
  for (int i = 1; i < clip.samples(); ++i) {
    float v = clip.Sample(i, channel);
    if ((previous < 0) != (v < 0)) ++count;
    previous = v;
  }
  return count;
}

// Runs frames until `done`, giving a worker thread time between frames; false after
// `maxFrames` (a bound far beyond any machine's need, not a timing assertion).
inline bool RunFramesUntil(engine::World& world, const std::function<bool()>& done,
                           int maxFrames = 20000) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world.Frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  // One last look, as the final frame may have finished the work.
  return done();
}

}  // namespace audiotest
