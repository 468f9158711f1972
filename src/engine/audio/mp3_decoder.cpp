#include "engine/audio/mp3_decoder.h"

#include <mpg123.h>

#include <sys/types.h>
#include <cstring>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

mpg123_ssize_t ReadMemory(void* handle, void* buffer, size_t count) {
  auto* r = static_cast<MemoryReader*>(handle);
  size_t n = std::min(count, r->bytes.size() - r->pos);
  std::memcpy(buffer, r->bytes.data() + r->pos, n);
  r->pos += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(handle);
  off_t origin = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<off_t>(r->pos)
                                      : static_cast<off_t>(r->bytes.size());
  off_t target = origin + offset;
  if (target < 0 || target > static_cast<off_t>(r->bytes.size())) return -1;
  r->pos = static_cast<size_t>(target);
  return target;
}

void InitOnce() {
  // Needed by library versions before 1.27, harmless after.
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

struct HandleDeleter {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

// Float output where the library offers it, 16-bit integers otherwise.
bool AcceptOutputFormats(mpg123_handle* mh, int encoding) {
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  mpg123_format_none(mh);
  for (size_t i = 0; i < count; ++i)
    if (mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, encoding) != MPG123_OK)
      return false;
  return true;
}
}  // namespace

bool DecodeMp3(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  InitOnce();
  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleDeleter> mh(mpg123_new(nullptr, &err));
  if (!mh) {
    error = std::string("cannot create an MP3 decoder: ") + mpg123_plain_strerror(err);
    return false;
  }
  mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  int encoding = MPG123_ENC_FLOAT_32;
  if (!AcceptOutputFormats(mh.get(), encoding)) {
    encoding = MPG123_ENC_SIGNED_16;
    AcceptOutputFormats(mh.get(), encoding);
  }
  MemoryReader reader{bytes, 0};
  if (mpg123_replace_reader_handle(mh.get(), ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
      mpg123_open_handle(mh.get(), &reader) != MPG123_OK) {
    error = std::string("cannot open the MP3 stream: ") + mpg123_strerror(mh.get());
    return false;
  }
  long rate = 0;
  int channels = 0, enc = 0;
  if (mpg123_getformat(mh.get(), &rate, &channels, &enc) != MPG123_OK || rate <= 0 ||
      channels <= 0) {
    error = "no MPEG audio frame found";
    return false;
  }
  // A LAME/Info tag states the length; a stream that decodes to less was cut short.
  long encoderDelay = -1;
  double unusedValue = 0;
  mpg123_getstate(mh.get(), MPG123_ENC_DELAY, &encoderDelay, &unusedValue);
  off_t taggedLength = encoderDelay >= 0 ? mpg123_length(mh.get()) : off_t{-1};
  if (mpg123_scan(mh.get()) != MPG123_OK) {
    error = std::string("cannot scan the MP3 stream: ") + mpg123_strerror(mh.get());
    return false;
  }
  off_t scanned = mpg123_length(mh.get());
  if (scanned <= 0) {
    error = "the MP3 stream contains no samples";
    return false;
  }
  if (taggedLength > 0 && scanned < taggedLength) {
    error = "truncated: " + std::to_string(scanned) + " of " + std::to_string(taggedLength) +
            " samples present";
    return false;
  }

  out.channels = channels;
  out.frequency = static_cast<int>(rate);
  out.samples.clear();
  out.samples.reserve(static_cast<size_t>(scanned) * static_cast<size_t>(channels));
  const size_t sampleBytes = enc == MPG123_ENC_FLOAT_32 ? sizeof(float) : sizeof(int16_t);
  std::vector<unsigned char> buffer(64 * 1024);
  for (;;) {
    size_t done = 0;
    int rc = mpg123_read(mh.get(), buffer.data(), buffer.size(), &done);
    size_t count = done / sampleBytes;
    if (enc == MPG123_ENC_FLOAT_32) {
      const float* f = reinterpret_cast<const float*>(buffer.data());
      out.samples.insert(out.samples.end(), f, f + count);
    } else {
      const int16_t* s = reinterpret_cast<const int16_t*>(buffer.data());
      for (size_t i = 0; i < count; ++i) out.samples.push_back(static_cast<float>(s[i]) / 32768.0f);
    }
    if (rc == MPG123_DONE) break;
    if (rc == MPG123_NEW_FORMAT) {
      long r2 = 0;
      int c2 = 0, e2 = 0;
      mpg123_getformat(mh.get(), &r2, &c2, &e2);
      if (r2 != rate || c2 != channels) {
        error = "the MP3 stream changes its format midway";
        return false;
      }
      continue;
    }
    if (rc != MPG123_OK) {
      error = std::string("MP3 decoding failed: ") + mpg123_strerror(mh.get());
      return false;
    }
  }
  if (out.frames() == 0) {
    error = "the MP3 stream contains no samples";
    return false;
  }
  return true;
}

}  // namespace engine
