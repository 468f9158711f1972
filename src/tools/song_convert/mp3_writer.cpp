/*
 * Encodes a stem mix to MP3 with LAME, block by block, so the whole song is never held in memory.
 * The encoder is set up from the mix's rate and channels, the mixer then pushes blocks through a
 * callback that encodes and writes them, and the encoder's remainder is flushed. Only after that
 * can the tag frame at the start of the file be filled in.
 */
#include "tools/song_convert/mp3_writer.h"

#include <lame/lame.h>

#include <fstream>
#include <memory>
#include <vector>

namespace song_convert {
namespace {

struct LameClose {
  void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

}  // namespace

bool WriteMp3(const StemMix& mix, const std::string& path, int kbps, std::string& error) {
  const MixedClip& clip = mix.clip();
  std::unique_ptr<lame_global_flags, LameClose> gf(lame_init());
  if (!gf || clip.channels < 1 || clip.channels > 2) {
    error = "the MP3 encoder cannot take " + std::to_string(clip.channels) + " channels";
    return false;
  }
  lame_set_in_samplerate(gf.get(), clip.rate);
  // Set explicitly because LAME may otherwise choose a lower output rate to suit the bit rate.
  lame_set_out_samplerate(gf.get(), clip.rate);
  lame_set_num_channels(gf.get(), clip.channels);
  lame_set_mode(gf.get(), clip.channels == 2 ? JOINT_STEREO : MONO);
  lame_set_brate(gf.get(), kbps);
  lame_set_quality(gf.get(), 7);  // fast; the bit rate decides most of the sound
  lame_set_bWriteVbrTag(gf.get(), 1);
  if (lame_init_params(gf.get()) < 0) {
    error = "the MP3 encoder refuses " + std::to_string(clip.rate) + " Hz";
    return false;
  }
  std::ofstream out(path, std::ios::binary);
  std::vector<unsigned char> buffer;
  std::vector<float> left, right;
  const bool mixed = mix.Mix(
      0, clip.samples,
      [&](const float* interleaved, int frames) {
        left.resize(static_cast<size_t>(frames));
        right.resize(static_cast<size_t>(frames));
        for (int f = 0; f < frames; ++f) {
          left[static_cast<size_t>(f)] = interleaved[static_cast<size_t>(f * clip.channels)];
          // In stereo, frame 3 takes samples 6 and 7; in mono the offset is 0 and both sides take
          // sample 3.
          right[static_cast<size_t>(f)] =
              interleaved[static_cast<size_t>(f * clip.channels + clip.channels - 1)];
        }
        // LAME's worst case for a block: 4096 frames need 5120 + 7200 = 12320 bytes.
        buffer.resize(static_cast<size_t>(frames) * 5 / 4 + 7200);
        const int n = lame_encode_buffer_ieee_float(gf.get(), left.data(), right.data(), frames,
                                                    buffer.data(), static_cast<int>(buffer.size()));
        if (n < 0) {
          error = "the MP3 encoder failed (" + std::to_string(n) + ")";
          return false;
        }
        out.write(reinterpret_cast<const char*>(buffer.data()), n);
        return static_cast<bool>(out);
      },
      error);
  if (!mixed) return false;
  buffer.resize(7200);
  const int n = lame_encode_flush(gf.get(), buffer.data(), static_cast<int>(buffer.size()));
  if (n > 0) out.write(reinterpret_cast<const char*>(buffer.data()), n);
  // The gapless tag replaces the placeholder frame the encoder wrote first.
  std::vector<unsigned char> tag(4096);
  const size_t tagSize = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
  // A size above the buffer's means the tag did not fit and nothing was copied.
  if (tagSize > 0 && tagSize <= tag.size()) {
    out.seekp(0);
    out.write(reinterpret_cast<const char*>(tag.data()), static_cast<std::streamsize>(tagSize));
  }
  // Closing pushes out buffered bytes, so the check below also sees a write that fails late.
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace song_convert
