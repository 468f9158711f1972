#include "engine/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

size_t ReadMemory(void* buffer, size_t size, size_t count, void* handle) {
  auto* r = static_cast<MemoryReader*>(handle);
  if (size == 0) return 0;
  size_t n = std::min(count, (r->bytes.size() - r->pos) / size);
  std::memcpy(buffer, r->bytes.data() + r->pos, n * size);
  r->pos += n * size;
  return n;
}

int SeekMemory(void* handle, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(handle);
  ogg_int64_t origin = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                            : static_cast<ogg_int64_t>(r->bytes.size());
  ogg_int64_t target = origin + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
  r->pos = static_cast<size_t>(target);
  return 0;
}

long TellMemory(void* handle) { return static_cast<long>(static_cast<MemoryReader*>(handle)->pos); }

// The last page must be whole and carry the end-of-stream flag. "OggS" may also occur inside a
// page's data, so only a candidate whose page ends exactly at the end of the bytes counts.
bool EndsWithFinalPage(std::span<const uint8_t> b) {
  constexpr size_t kHeader = 27;
  constexpr size_t kMaxPage = kHeader + 255 + 255 * 255;
  if (b.size() < kHeader) return false;
  size_t lowest = b.size() > kMaxPage ? b.size() - kMaxPage : 0;
  for (size_t at = b.size() - kHeader + 1; at-- > lowest;) {
    if (std::memcmp(b.data() + at, "OggS", 4) != 0) continue;
    size_t segments = b[at + 26];
    if (at + kHeader + segments > b.size()) continue;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[at + kHeader + i];
    if (at + kHeader + segments + body != b.size()) continue;
    return (b[at + 5] & 0x04) != 0;
  }
  return false;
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
}  // namespace

bool DecodeOgg(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
    error = "not an Ogg stream";
    return false;
  }
  if (!EndsWithFinalPage(bytes)) {
    error = "truncated: the Ogg stream does not end with its final page";
    return false;
  }
  MemoryReader reader{bytes, 0};
  ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File vf;
  int rc = ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks);
  if (rc < 0) {
    error = "cannot open the Ogg Vorbis stream: " + VorbisError(rc);
    return false;
  }
  struct Closer {
    OggVorbis_File* f;
    ~Closer() { ov_clear(f); }
  } closer{&vf};

  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->rate < 1) {
    error = "the Ogg Vorbis stream has no valid format";
    return false;
  }
  const int channels = info->channels;
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  out.channels = channels;
  out.frequency = static_cast<int>(info->rate);
  out.samples.clear();
  if (total > 0) out.samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(channels));
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long frames = ov_read_float(&vf, &pcm, 4096, &section);
    if (frames == 0) break;
    if (frames < 0) {
      error = "Ogg Vorbis decoding failed: " + VorbisError(static_cast<int>(frames));
      return false;
    }
    const vorbis_info* now = ov_info(&vf, section);
    if (!now || now->channels != channels || now->rate != info->rate) {
      error = "the Ogg stream changes its format midway";
      return false;
    }
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) out.samples.push_back(pcm[c][i]);
  }
  if (out.frames() == 0) {
    error = "the Ogg Vorbis stream contains no samples";
    return false;
  }
  return true;
}

}  // namespace engine
