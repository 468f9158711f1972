/*
 * Reads a WAVE file held in memory into interleaved float samples. DecodeWav walks the chunks in
 * order and skips those it does not need; ReadFormat must accept a format chunk before the data
 * chunk is reached, because its values fix the size of a frame and how ReadSample reads each
 * value. The first data chunk ends the walk.
 */
#include "engine/audio/wav_decoder.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// This tag only says that the real one stands in the sub-format field, which ReadFormat then
// reads.
constexpr uint16_t kFormatExtensible = 0xFFFE;
// A streaming writer that never went back to fill in the size leaves one of these.
constexpr uint32_t kUnknownSizes[] = {0u, 0xFFFFFFFFu};

// Assembled byte by byte, so neither alignment nor the host's byte order matters.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
  uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  int bits = 0;
};

float ReadSample(const uint8_t* p, const Format& f) {
  if (f.tag == kFormatFloat) {
    if (f.bits == 32) {
      float v;
      // Copied because `p` may not be aligned for a float. NaN and infinities become silence.
      std::memcpy(&v, p, 4);
      return std::isfinite(v) ? v : 0.0f;
    }
    double v;
    std::memcpy(&v, p, 8);
    return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
  }
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 192 gives 0.5.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
    case 24: {
      int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign of bit 23: the bytes FF FF FF make 16777215, less 16777216 is -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default:
      // 32 bits, the one integer width left after ReadFormat. Divided as a double, so rounding to
      // float happens only once.
      return static_cast<float>(static_cast<double>(static_cast<int32_t>(U32(p))) / 2147483648.0);
  }
}

bool ReadFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
  if (size < 16) {
    error = "the format chunk is too short";
    return false;
  }
  f.tag = U16(p);
  f.channels = U16(p + 2);
  // A rate above the int range turns negative here and fails the range check below.
  f.rate = static_cast<int>(U32(p + 4));
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == kFormatExtensible) {
    // The sub-format starts at byte 24 and two bytes of it are needed, hence 26.
    if (size < 26) {
      error = "the extensible format chunk is too short";
      return false;
    }
    f.tag = U16(p + 24);  // the first two bytes of the sub-format identifier
  }
  bool intOk = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  bool floatOk = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
  if (!intOk && !floatOk) {
    error = "unsupported sample format (tag " + std::to_string(f.tag) + ", " +
            std::to_string(f.bits) + " bits)";
    return false;
  }
  // Stereo at 16 bits must have blocks of 4 bytes. The equality also keeps `blockAlign` above zero
  // for the division in DecodeWav, and lets it step through samples without padding.
  if (f.channels < 1 || f.channels > 16 || f.rate < 1 || f.rate > 768000 ||
      f.blockAlign != f.channels * (f.bits / 8)) {
    error = "implausible format: " + std::to_string(f.channels) + " channels, " +
            std::to_string(f.rate) + " Hz, block of " + std::to_string(f.blockAlign) + " bytes";
    return false;
  }
  return true;
}
}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  const uint8_t* base = bytes.data();
  size_t size = bytes.size();
  if (size < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  Format format;
  bool haveFormat = false;
  size_t pos = 12;
  // At least a chunk header must remain, so `available` below cannot wrap around.
  while (pos + 8 <= size) {
    const uint8_t* chunk = base + pos;
    uint32_t chunkSize = U32(chunk + 4);
    size_t available = size - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize > available) {
        error = "truncated: the format chunk runs past the end of the file";
        return false;
      }
      if (!ReadFormat(chunk + 8, chunkSize, format, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return false;
      }
      size_t dataSize = chunkSize;
      if (chunkSize > available) {
        bool placeholder = false;
        // A size beyond the file is accepted only as the writer's placeholder, 0xFFFFFFFF; the
        // samples then run to the end of the bytes. Other sizes mean a cut file.
        for (uint32_t u : kUnknownSizes) placeholder = placeholder || chunkSize == u;
        if (!placeholder) {
          error = "truncated: " + std::to_string(available) + " of " + std::to_string(chunkSize) +
                  " bytes of sample data";
          return false;
        }
        dataSize = available;
      } else if (chunkSize == 0) {
        dataSize = available;
      }
      // An incomplete last frame is dropped: 10 bytes in blocks of 4 give 2 frames.
      size_t frames = dataSize / static_cast<size_t>(format.blockAlign);
      if (frames == 0) {
        error = "the file contains no samples";
        return false;
      }
      int bytesPerSample = format.bits / 8;
      out.channels = format.channels;
      out.frequency = format.rate;
      out.samples.resize(frames * static_cast<size_t>(format.channels));
      const uint8_t* p = chunk + 8;
      for (size_t i = 0; i < out.samples.size(); ++i, p += bytesPerSample)
        out.samples[i] = ReadSample(p, format);
      return true;
    }
    // A chunk of 5 bytes takes 8 + 5 + 1 = 14, the last being padding.
    size_t advance =
        8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);  // chunks are word aligned
    // Compared with what is left rather than added to `pos` first, so the position stays inside
    // the file.
    if (advance > size - pos) break;
    pos += advance;
  }
  error = haveFormat ? "truncated: no sample data" : "truncated: no format chunk";
  return false;
}

}  // namespace engine
