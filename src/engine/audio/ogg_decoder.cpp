/*
 * Decodes Ogg Vorbis through libvorbisfile, which pulls its bytes from a ByteSource through three
 * callbacks. Open refuses a source that does not start with a page or does not end in its closing
 * page, then hands it to the library and records the format and length. After that Seek and Read
 * work on the one library handle, so each Read goes on where the last call left off. DecodeOgg
 * runs the same stream from start to end over bytes in memory.
 */
#include "engine/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

size_t ReadSource(void* buffer, size_t size, size_t count, void* handle) {
  if (size == 0) return 0;
  // The library counts in items of `size` bytes, the source in single bytes. A read error of -1
  // becomes zero items, since the unsigned result cannot carry it.
  long long n = static_cast<ByteSource*>(handle)->Read(buffer, size * count);
  return n < 0 ? 0 : static_cast<size_t>(n) / size;
}

int SeekSource(void* handle, ogg_int64_t offset, int whence) {
  auto* source = static_cast<ByteSource*>(handle);
  ogg_int64_t origin = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(source->Tell())
                                            : static_cast<ogg_int64_t>(source->Size());
  // With SEEK_END the offset counts from the size: offset -10 on 100 bytes gives 90. A target
  // before the start fails here, before the cast to unsigned could turn it into a huge position.
  ogg_int64_t target = origin + offset;
  if (target < 0 || !source->SeekTo(static_cast<uint64_t>(target))) return -1;
  return 0;
}

long TellSource(void* handle) {
  return static_cast<long>(static_cast<ByteSource*>(handle)->Tell());
}

constexpr size_t kPageHeader = 27;
// The largest page: the fixed header, a table of 255 segment lengths and 255 segments of 255
// bytes, 65307 bytes in all.
constexpr size_t kMaxPage = kPageHeader + 255 + 255 * 255;

// The last page must be whole and carry the end-of-stream flag. "OggS" may also occur inside a
// page's data, so only a candidate whose page ends exactly at the end of the bytes counts.
bool EndsWithFinalPage(std::span<const uint8_t> b) {
  if (b.size() < kPageHeader) return false;
  size_t lowest = b.size() > kMaxPage ? b.size() - kMaxPage : 0;
  // Walks back from the last place where a header still fits. With 100 bytes, `at` starts at 74
  // and is lowered to 73 before its first use, leaving exactly 27 bytes.
  for (size_t at = b.size() - kPageHeader + 1; at-- > lowest;) {
    if (std::memcmp(b.data() + at, "OggS", 4) != 0) continue;
    size_t segments = b[at + 26];
    // The segment table must lie inside the bytes before the loop below sums it.
    if (at + kPageHeader + segments > b.size()) continue;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[at + kPageHeader + i];
    // Segment lengths 255 and 10 make a page of 27 + 2 + 265 = 294 bytes, so it counts only when
    // it begins 294 bytes before the end.
    if (at + kPageHeader + segments + body != b.size()) continue;
    return (b[at + 5] & 0x04) != 0;
  }
  return false;
}

// The bytes at [from, from + size) of the source, or none on a read error.
bool ReadAt(ByteSource& source, uint64_t from, size_t size, std::vector<uint8_t>& out) {
  out.resize(size);
  if (!source.SeekTo(from)) return false;
  size_t got = 0;
  // A source may return fewer bytes than asked, so this repeats until the range is full, ends or
  // fails.
  while (got < size) {
    long long n = source.Read(out.data() + got, size - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  // Success also leaves the source at 0, where the library expects to start reading.
  return got == size && source.SeekTo(0);
}

std::string VorbisError(int code) {
  switch (code) {
    case OV_EREAD:
      return "read error";
    case OV_ENOTVORBIS:
      return "not Vorbis data";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EBADHEADER:
      return "invalid Vorbis header";
    case OV_EFAULT:
      return "internal decoder fault";
    case OV_HOLE:
      return "the stream is interrupted (corrupt or missing data)";
    case OV_EBADLINK:
      return "invalid stream section";
    case OV_EINVAL:
      return "invalid stream";
    default:
      return "error " + std::to_string(code);
  }
}

class OggStream : public PcmStreamDecoder {
 public:
  ~OggStream() override {
    // Runs before the members are destroyed, so the library is torn down while `source_` still
    // exists.
    if (open_) ov_clear(&vf_);
  }

  bool Open(std::unique_ptr<ByteSource> source, std::string& error) {
    source_ = std::move(source);
    const uint64_t size = source_->Size();
    std::vector<uint8_t> bytes;
    if (size < 4 || !ReadAt(*source_, 0, 4, bytes) || std::memcmp(bytes.data(), "OggS", 4) != 0) {
      error = "not an Ogg stream";
      return false;
    }
    // Only the last 65307 bytes at most are read, enough to hold any final page whatever the
    // stream's length.
    const size_t tail = static_cast<size_t>(std::min<uint64_t>(size, kMaxPage));
    if (!ReadAt(*source_, size - tail, tail, bytes) || !EndsWithFinalPage(bytes)) {
      error = "truncated: the Ogg stream does not end with its final page";
      return false;
    }
    // The null close callback leaves the source to `source_`, which owns it.
    ov_callbacks callbacks{ReadSource, SeekSource, nullptr, TellSource};
    int rc = ov_open_callbacks(source_.get(), &vf_, nullptr, 0, callbacks);
    if (rc < 0) {
      error = "cannot open the Ogg Vorbis stream: " + VorbisError(rc);
      return false;
    }
    // Set before the format check, so that a stream refused below is still cleared by the
    // destructor. A failed open needs no clearing.
    open_ = true;
    const vorbis_info* info = ov_info(&vf_, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
      error = "the Ogg Vorbis stream has no valid format";
      return false;
    }
    channels_ = info->channels;
    frequency_ = static_cast<int>(info->rate);
    // The library reports an unknown length as a negative code, which becomes 0 frames.
    frames_ = std::max<ogg_int64_t>(ov_pcm_total(&vf_, -1), 0);
    return true;
  }

  bool Seek(int64_t frame, std::string& error) override {
    int rc = ov_pcm_seek(&vf_, static_cast<ogg_int64_t>(frame));
    if (rc != 0) {
      error = "cannot seek in the Ogg Vorbis stream: " + VorbisError(rc);
      return false;
    }
    return true;
  }

  long long Read(float* out, int64_t count, std::string& error) override {
    int64_t got = 0;
    while (got < count) {
      float** pcm = nullptr;
      int section = 0;
      // The cap keeps the request within an int. The library may return fewer frames than asked,
      // hence the loop.
      long want = static_cast<long>(std::min<int64_t>(count - got, 4096));
      long frames = ov_read_float(&vf_, &pcm, static_cast<int>(want), &section);
      if (frames == 0) break;
      if (frames < 0) {
        error = "Ogg Vorbis decoding failed: " + VorbisError(static_cast<int>(frames));
        return -1;
      }
      // Chained streams can change format between sections. `out` is laid out for `channels_`
      // values per frame, so a differing section ends the read with an error.
      const vorbis_info* now = ov_info(&vf_, section);
      if (!now || now->channels != channels_ || now->rate != frequency_) {
        error = "the Ogg stream changes its format midway";
        return -1;
      }
      float* at = out + got * channels_;
      // The library gives one array per channel; this interleaves them. In stereo, frame 100
      // starts at value 200.
      for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels_; ++c) *at++ = pcm[c][i];
      got += frames;
    }
    return got;
  }

 private:
  std::unique_ptr<ByteSource> source_;
  OggVorbis_File vf_{};
  bool open_ = false;
};

}  // namespace

std::unique_ptr<PcmStreamDecoder> OpenOggStream(std::unique_ptr<ByteSource> source,
                                                std::string& error) {
  auto stream = std::make_unique<OggStream>();
  if (!stream->Open(std::move(source), error)) return nullptr;
  return stream;
}

bool DecodeOgg(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  // A failed open arrives in DecodeWhole as null with `error` filled in. The bytes are used in
  // place, and the stream is gone before this returns.
  return DecodeWhole(OpenOggStream(MemorySource(bytes.data(), bytes.size()), error), out, error,
                     "the Ogg Vorbis stream contains no samples");
}

}  // namespace engine
