/*
 * Supplies compressed bytes from a file or from memory behind one interface, and drains an opened
 * decoder into a PcmData. Both sources keep their own position, which moves only when a read or
 * seek succeeds. DecodeWhole joins the steps for whole clips: it passes on a failed open, lets
 * ReadAllFrames collect the samples and rejects an empty result.
 */
#include "engine/audio/pcm_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

class FileSource : public ByteSource {
 public:
  FileSource(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
  // The source owns the handle from construction on and closes it exactly once.
  ~FileSource() override { std::fclose(file_); }
  long long Read(void* buffer, size_t size) override {
    size_t n = std::fread(buffer, 1, size, file_);
    // A short read at the end of the file is a normal result; only the stream's error flag makes
    // it a failure.
    if (n < size && std::ferror(file_)) return -1;
    position_ += n;
    return static_cast<long long>(n);
  }
  bool SeekTo(uint64_t position) override {
    // A position equal to the size is allowed: it is the end, where the next read gives 0 bytes.
    if (position > size_ || fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0)
      return false;
    position_ = position;
    return true;
  }
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return size_; }

 private:
  std::FILE* file_;
  uint64_t size_;
  uint64_t position_ = 0;
};

class BytesSource : public ByteSource {
 public:
  BytesSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  long long Read(void* buffer, size_t size) override {
    // `position_` never exceeds `size_`, so the subtraction cannot wrap around.
    size_t n = std::min(size, size_ - position_);
    if (n > 0) std::memcpy(buffer, data_ + position_, n);
    position_ += n;
    return static_cast<long long>(n);
  }
  bool SeekTo(uint64_t position) override {
    if (position > size_) return false;
    position_ = static_cast<size_t>(position);
    return true;
  }
  uint64_t Tell() const override { return position_; }
  uint64_t Size() const override { return size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, std::string& error) {
  // The "e" asks for close-on-exec, so programs started later do not inherit the file.
  std::FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file) {
    error = "cannot read '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  if (fseeko(file, 0, SEEK_END) != 0) {
    // The message is built before fclose, which may change errno.
    error = "cannot read '" + path + "': " + std::strerror(errno);
    std::fclose(file);
    return nullptr;
  }
  const off_t size = ftello(file);
  std::rewind(file);
  // A negative result from ftello gives a source of size 0.
  return std::make_unique<FileSource>(file, size > 0 ? static_cast<uint64_t>(size) : 0);
}

std::unique_ptr<ByteSource> MemorySource(const uint8_t* data, size_t size) {
  return std::make_unique<BytesSource>(data, size);
}

bool ReadAllFrames(PcmStreamDecoder& decoder, PcmData& out, std::string& error) {
  out.channels = decoder.channels();
  out.frequency = decoder.frequency();
  const size_t channels = static_cast<size_t>(decoder.channels());
  // Sized once from the announced length; the loop then fills it in place, however small the
  // decoder's pieces are.
  out.samples.assign(static_cast<size_t>(decoder.frames()) * channels, 0.0f);
  size_t frames = 0;
  const size_t total = static_cast<size_t>(decoder.frames());
  while (frames < total) {
    long long n = decoder.Read(out.samples.data() + frames * channels,
                               static_cast<int64_t>(total - frames), error);
    if (n < 0) return false;
    if (n == 0) break;
    frames += static_cast<size_t>(n);
  }
  // Drops the zeros behind an early end: 900 frames read of 1000 announced leave 900.
  out.samples.resize(frames * channels);
  return true;
}

bool DecodeWhole(std::unique_ptr<PcmStreamDecoder> stream, PcmData& out, std::string& error,
                 const char* noSamples) {
  // The null test comes first, so a failed open keeps the error it already set.
  if (!stream || !ReadAllFrames(*stream, out, error)) return false;
  if (out.frames() == 0) {
    error = noSamples;
    return false;
  }
  return true;
}

}  // namespace engine
