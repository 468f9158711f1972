#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/pcm_data.h"

namespace engine {

// Where a compressed stream's bytes come from: a file kept open, or bytes in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes at the current position; fewer at the end, -1 on a read error.
  virtual long long Read(void* buffer, size_t size) = 0;
  // To an absolute position; false outside the bytes.
  virtual bool SeekTo(uint64_t position) = 0;
  virtual uint64_t Tell() const = 0;
  virtual uint64_t Size() const = 0;
};

// Opens a local file for reading; null with `error` set.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, std::string& error);
// Reads the bytes in place; they must outlive the source.
std::unique_ptr<ByteSource> MemorySource(const uint8_t* data, size_t size);

// A decoder that gives interleaved float samples from any frame on: the format and the exact
// length are known once it is open.
class PcmStreamDecoder {
 public:
  virtual ~PcmStreamDecoder() = default;
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int64_t frames() const { return frames_; }
  // Moves to `frame`, sample-exact: what follows is what a decode from the start gives there.
  virtual bool Seek(int64_t frame, std::string& error) = 0;
  // Up to `count` frames into `out` (count × channels values); fewer only at the end. -1 with
  // `error` set when the stream breaks.
  virtual long long Read(float* out, int64_t count, std::string& error) = 0;

 protected:
  int channels_ = 0;
  int frequency_ = 0;
  int64_t frames_ = 0;
};

// Reads what is left of a stream into `out` (format included). False with `error` set.
bool ReadAllFrames(PcmStreamDecoder& decoder, PcmData& out, std::string& error);
// A whole stream that was opened (or not: null, `error` already set) read into `out`; a stream
// without samples fails with `noSamples`.
bool DecodeWhole(std::unique_ptr<PcmStreamDecoder> stream, PcmData& out, std::string& error,
                 const char* noSamples);

}  // namespace engine
