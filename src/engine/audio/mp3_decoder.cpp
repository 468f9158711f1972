/*
 * Decodes MPEG audio by letting libmpg123 pull bytes from a ByteSource through two callbacks.
 * Opening picks an output encoding, reads the format, scans the whole stream for its length and
 * rewinds; after that Read and Seek work in sample frames. Decoding a whole buffer uses the same
 * stream over a memory source. Failures are reported through the error string, together with
 * false, null or -1.
 */
#include "engine/audio/mp3_decoder.h"

#include <mpg123.h>

#include <sys/types.h>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// The handle is the ByteSource given to mpg123_open_handle, passed back untyped by the C
// interface.
mpg123_ssize_t ReadSource(void* handle, void* buffer, size_t count) {
  return static_cast<mpg123_ssize_t>(static_cast<ByteSource*>(handle)->Read(buffer, count));
}

// Returns the new absolute offset, or -1 on failure, as the library expects of lseek. From the end
// of 1000 bytes, an offset of -128 leads to 872.
off_t SeekSource(void* handle, off_t offset, int whence) {
  auto* source = static_cast<ByteSource*>(handle);
  off_t origin = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<off_t>(source->Tell())
                                      : static_cast<off_t>(source->Size());
  off_t target = origin + offset;
  if (target < 0 || !source->SeekTo(static_cast<uint64_t>(target))) return -1;
  return target;
}

void InitOnce() {
  // Needed by library versions before 1.27, harmless after.
  static std::once_flag once;
  // The flag lets decoders be opened from several threads while the library is initialised a
  // single time.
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
  // Clears the default formats first, so the decoder can only choose the encoding added below, at
  // the rates the library supports.
  mpg123_format_none(mh);
  for (size_t i = 0; i < count; ++i)
    if (mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, encoding) != MPG123_OK)
      return false;
  return true;
}

class Mp3Stream : public PcmStreamDecoder {
 public:
  bool Open(std::unique_ptr<ByteSource> source, std::string& error) {
    InitOnce();
    source_ = std::move(source);
    int err = MPG123_OK;
    mh_.reset(mpg123_new(nullptr, &err));
    if (!mh_) {
      error = std::string("cannot create an MP3 decoder: ") + mpg123_plain_strerror(err);
      return false;
    }
    mpg123_handle* mh = mh_.get();
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    encoding_ = MPG123_ENC_FLOAT_32;
    if (!AcceptOutputFormats(mh, encoding_)) {
      // The second attempt clears the list again, so no float format from the failed one remains.
      encoding_ = MPG123_ENC_SIGNED_16;
      AcceptOutputFormats(mh, encoding_);
    }
    // The callbacks have to be installed before the handle is opened, because opening already
    // reads through them.
    if (mpg123_replace_reader_handle(mh, ReadSource, SeekSource, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh, source_.get()) != MPG123_OK) {
      error = std::string("cannot open the MP3 stream: ") + mpg123_strerror(mh);
      return false;
    }
    long rate = 0;
    int channels = 0, enc = 0;
    if (mpg123_getformat(mh, &rate, &channels, &enc) != MPG123_OK || rate <= 0 || channels <= 0) {
      error = "no MPEG audio frame found";
      return false;
    }
    encoding_ = enc;
    // A LAME/Info tag states the length; a stream that decodes to less was cut short.
    long encoderDelay = -1;
    double unusedValue = 0;
    mpg123_getstate(mh, MPG123_ENC_DELAY, &encoderDelay, &unusedValue);
    // Must be asked before the scan, which replaces this length with the counted one. Without a
    // recorded encoder delay the value stays -1 and the truncation check is skipped.
    off_t taggedLength = encoderDelay >= 0 ? mpg123_length(mh) : off_t{-1};
    if (mpg123_scan(mh) != MPG123_OK) {
      error = std::string("cannot scan the MP3 stream: ") + mpg123_strerror(mh);
      return false;
    }
    off_t scanned = mpg123_length(mh);
    if (scanned <= 0) {
      error = "the MP3 stream contains no samples";
      return false;
    }
    // A tag that promises 441000 samples with only 300000 found is rejected here.
    if (taggedLength > 0 && scanned < taggedLength) {
      error = "truncated: " + std::to_string(scanned) + " of " + std::to_string(taggedLength) +
              " samples present";
      return false;
    }
    channels_ = channels;
    frequency_ = static_cast<int>(rate);
    frames_ = scanned;
    // Probing has already consumed input, so reading is put back to the first sample frame.
    return Seek(0, error);
  }

  bool Seek(int64_t frame, std::string& error) override {
    if (mpg123_seek(mh_.get(), static_cast<off_t>(frame), SEEK_SET) < 0) {
      error = std::string("cannot seek in the MP3 stream: ") + mpg123_strerror(mh_.get());
      return false;
    }
    return true;
  }

  // Loops because one library call may deliver less than requested. Returns whole frames: fewer
  // than count at the end of the stream, 0 once nothing is left, and -1 on an error.
  long long Read(float* out, int64_t count, std::string& error) override {
    // The library counts bytes and the caller frames, so progress is kept in single values: 1024
    // stereo frames are 2048 values.
    const size_t values = static_cast<size_t>(count) * static_cast<size_t>(channels_);
    size_t got = 0;  // values
    while (got < values) {
      size_t done = 0;
      int rc = MPG123_OK;
      if (encoding_ == MPG123_ENC_FLOAT_32) {
        rc = mpg123_read(mh_.get(), reinterpret_cast<unsigned char*>(out + got),
                         (values - got) * sizeof(float), &done);
        got += done / sizeof(float);
      } else {
        scratch_.resize(values - got);
        rc = mpg123_read(mh_.get(), reinterpret_cast<unsigned char*>(scratch_.data()),
                         scratch_.size() * sizeof(int16_t), &done);
        // Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just below 1.
        for (size_t i = 0; i < done / sizeof(int16_t); ++i)
          out[got++] = static_cast<float>(scratch_[i]) / 32768.0f;
      }
      // Checked after the output is counted, since a call can return data together with a status
      // other than OK.
      if (rc == MPG123_DONE) break;
      if (rc == MPG123_NEW_FORMAT) {
        long r2 = 0;
        int c2 = 0, e2 = 0;
        mpg123_getformat(mh_.get(), &r2, &c2, &e2);
        // The library may announce a format that is the same as before, so only a real change of
        // rate or channels is an error; the caller's buffer layout depends on both.
        if (r2 != frequency_ || c2 != channels_) {
          error = "the MP3 stream changes its format midway";
          return -1;
        }
        continue;
      }
      if (rc != MPG123_OK) {
        error = std::string("MP3 decoding failed: ") + mpg123_strerror(mh_.get());
        return -1;
      }
    }
    return static_cast<long long>(got / static_cast<size_t>(channels_));
  }

 private:
  std::unique_ptr<ByteSource> source_;  // outlives the handle, which reads through it
  // Declared after source_ because members are destroyed in reverse order, so the handle closes
  // while its source still exists.
  std::unique_ptr<mpg123_handle, HandleDeleter> mh_;
  int encoding_ = 0;
  std::vector<int16_t> scratch_;
};

}  // namespace

std::unique_ptr<PcmStreamDecoder> OpenMp3Stream(std::unique_ptr<ByteSource> source,
                                                std::string& error) {
  auto stream = std::make_unique<Mp3Stream>();
  // On failure the stream is destroyed along with the source it took over, and the caller gets
  // only the error.
  if (!stream->Open(std::move(source), error)) return nullptr;
  return stream;
}

bool DecodeMp3(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  // A failed open passes a null stream on, with the error already filled in.
  return DecodeWhole(OpenMp3Stream(MemorySource(bytes.data(), bytes.size()), error), out, error,
                     "the MP3 stream contains no samples");
}

}  // namespace engine
