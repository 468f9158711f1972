/*
 * Mixes several Ogg Vorbis stems into one clip and encodes it as Ogg Vorbis in pieces that can be
 * joined end to end. Open reads the stems' headers and settles the clip's rate, channels and
 * length; Mix decodes and sums a range of frames and hands it to a callback; EncodePiece feeds one
 * piece's range to an encoder of its own. Open must succeed before the others are used. After that
 * Mix and EncodePiece change no member, so threads can work on different pieces of one mix.
 */
#include "tools/song_convert/stem_mixer.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

namespace song_convert {
namespace {

constexpr int kBlock = 4096;  // frames mixed at a time
constexpr float kKnee = 0.8f;

// Leaves samples up to the knee alone and squeezes louder ones towards 1, so summed stems do not
// clip hard. A sum of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95. The curve leaves the knee with
// slope 1, so there is no corner at the join.
float Bend(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return x < 0 ? -bent : bent;
}

struct Stem {
  OggVorbis_File file{};
  // Set only once ov_fopen succeeds; the destructor must not clear a file that failed to open.
  bool open = false;
  bool done = false;
  int channels = 0;
  int64_t frames = 0;
  ~Stem() {
    if (open) ov_clear(&file);
  }
};

std::unique_ptr<Stem> OpenStem(const std::string& path, std::string& error) {
  auto stem = std::make_unique<Stem>();
  if (ov_fopen(path.c_str(), &stem->file) != 0) {
    error = "cannot read the Ogg Vorbis stem " + path;
    return nullptr;
  }
  stem->open = true;
  stem->channels = ov_info(&stem->file, -1)->channels;
  stem->frames = ov_pcm_total(&stem->file, -1);
  return stem;
}

void AppendPages(ogg_stream_state& os, std::string& bytes, bool flush) {
  ogg_page page;
  // pageout waits for a reasonably full page, while flush forces out whatever is queued. The page
  // points into the stream's own buffers, so it is copied before the next call.
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  }
}

// One Vorbis stream being written, torn down in reverse order of set-up.
struct Encoder {
  vorbis_info vi{};
  vorbis_comment vc{};
  vorbis_dsp_state vd{};
  vorbis_block vb{};
  ogg_stream_state os{};
  // True once the last three states above exist; if Start fails earlier, the destructor clears
  // only the info and comments.
  bool analysis = false;
  bool audioPaged = false;
  Encoder() {
    vorbis_info_init(&vi);
    vorbis_comment_init(&vc);
  }
  ~Encoder() {
    if (analysis) {
      ogg_stream_clear(&os);
      vorbis_block_clear(&vb);
      vorbis_dsp_clear(&vd);
    }
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
  }
  bool Start(int channels, int rate, float quality, int serial, std::string& bytes) {
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) return false;
    vorbis_comment_add_tag(&vc, "ENCODER", "song_convert");
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_init(&os, serial);
    analysis = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Vorbis audio must begin on a fresh page after the headers, hence the flush.
    AppendPages(os, bytes, true);
    return true;
  }
  // Analysed blocks out to packets, packets to pages.
  void Drain(std::string& bytes) {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        // The first audio packet gets a page of its own: a stream whose audio is one page,
        // the last, is skipped when it opens a chained file.
        AppendPages(os, bytes, !audioPaged);
        audioPaged = true;
      }
    }
  }
};

}  // namespace

bool StemMix::Open(const std::vector<std::string>& stems, std::string& error) {
  clip_ = MixedClip{};
  stems_ = stems;
  if (stems.empty()) {
    error = "no stems to mix";
    return false;
  }
  for (const std::string& path : stems) {
    std::unique_ptr<Stem> stem = OpenStem(path, error);
    if (!stem) return false;
    const int rate = static_cast<int>(ov_info(&stem->file, -1)->rate);
    // The first stem sets the rate and the others must match, as nothing here resamples.
    if (clip_.rate == 0) clip_.rate = rate;
    if (rate != clip_.rate) {
      error = "the stem " + path + " plays at " + std::to_string(rate) + " Hz, the others at " +
              std::to_string(clip_.rate);
      return false;
    }
    // The widest and longest stems shape the clip: mono with 100 frames and stereo with 80 give
    // stereo with 100.
    clip_.channels = std::max(clip_.channels, stem->channels);
    clip_.samples = std::max(clip_.samples, stem->frames);
  }
  return true;
}

int StemMix::pieces() const {
  // Rounds up, so 10 frames in pieces of 4 make 3 pieces, and an empty clip makes none.
  return static_cast<int>((clip_.samples + pieceFrames_ - 1) / pieceFrames_);
}

// Opens its own decoders on every call, since a decoder has a read position that parallel calls
// could not share. The sink receives blocks in order and must use each one at once, because the
// buffer is reused.
bool StemMix::Mix(int64_t from, int64_t frames, const Sink& sink, std::string& error) const {
  std::vector<std::unique_ptr<Stem>> inputs;
  for (const std::string& path : stems_) {
    std::unique_ptr<Stem> stem = OpenStem(path, error);
    if (!stem) return false;
    if (from >= stem->frames) continue;  // a short stem is silent here
    if (from > 0 && ov_pcm_seek(&stem->file, from) != 0) {
      error = "cannot seek in the stem " + path;
      return false;
    }
    inputs.push_back(std::move(stem));
  }
  const int channels = clip_.channels;
  std::vector<float> mix(static_cast<size_t>(kBlock) * static_cast<size_t>(channels));
  for (int64_t left = frames; left > 0;) {
    const int want = static_cast<int>(std::min<int64_t>(kBlock, left));
    // Stems are added into the block, so it must start silent; one that ends early simply adds
    // nothing more.
    std::fill(mix.begin(), mix.end(), 0.0f);
    for (auto& stem : inputs) {
      int filled = 0;
      while (!stem->done && filled < want) {
        float** pcm = nullptr;
        int section = 0;
        // The decoder often returns fewer frames than asked for, so the loop repeats until the
        // block is full or the stem ends.
        const long got = ov_read_float(&stem->file, &pcm, want - filled, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream: read on
        if (got < 0) {
          error = "a stem is damaged: " + stems_.front();
          return false;
        }
        if (got == 0) {
          stem->done = true;
          break;
        }
        for (int c = 0; c < channels; ++c) {
          // A stem with fewer channels repeats its last one: a mono stem plays on both sides of a
          // stereo mix.
          const float* src = pcm[std::min(c, stem->channels - 1)];
          float* to = &mix[static_cast<size_t>(filled) * static_cast<size_t>(channels) +
                           static_cast<size_t>(c)];
          for (long f = 0; f < got; ++f) to[static_cast<size_t>(f * channels)] += src[f];
        }
        filled += static_cast<int>(got);
      }
    }
    // Applied to the finished sum, not to each stem. It looks at one sample at a time, so where a
    // piece begins does not change the result.
    for (float& x : mix) x = Bend(x);
    if (!sink(mix.data(), want)) {
      // A message the sink has set itself is kept.
      if (error.empty()) error = "the mix was stopped";
      return false;
    }
    left -= want;
  }
  return true;
}

bool StemMix::EncodePiece(int index, float quality, std::string& bytes, std::string& error) const {
  const int64_t from = static_cast<int64_t>(index) * pieceFrames_;
  // The last piece is cut to what remains: with 10 frames in pieces of 4, piece 2 has 2 frames. An
  // index past the end gives no bytes and still succeeds.
  const int64_t frames = std::min(pieceFrames_, clip_.samples - from);
  bytes.clear();
  if (frames <= 0) return true;
  Encoder enc;
  const int channels = clip_.channels;
  // The index also makes the serial number, because the streams chained in one file need different
  // ones.
  if (!enc.Start(channels, clip_.rate, quality, index + 1, bytes)) {
    error = "the Vorbis encoder refuses " + std::to_string(channels) + " channels at " +
            std::to_string(clip_.rate) + " Hz";
    return false;
  }
  const bool mixed = Mix(
      from, frames,
      [&](const float* interleaved, int count) {
        // The encoder wants one array per channel, so the interleaved block is split up.
        float** buffer = vorbis_analysis_buffer(&enc.vd, count);
        for (int c = 0; c < channels; ++c)
          for (int f = 0; f < count; ++f)
            buffer[c][f] = interleaved[static_cast<size_t>(f) * static_cast<size_t>(channels) +
                                       static_cast<size_t>(c)];
        vorbis_analysis_wrote(&enc.vd, count);
        enc.Drain(bytes);
        return true;
      },
      error);
  if (!mixed) return false;
  // Writing zero frames marks the end of the stream; the last blocks come out only after this, so
  // drain and flush must follow.
  vorbis_analysis_wrote(&enc.vd, 0);
  enc.Drain(bytes);
  AppendPages(enc.os, bytes, true);
  return true;
}

// Encodes the pieces one after another on the calling thread and appends each to the file. The
// clip is filled in only on success.
bool MixStems(const std::vector<std::string>& stems, const std::string& output, float quality,
              MixedClip& clip, std::string& error, int64_t pieceFrames) {
  StemMix mix(pieceFrames);
  if (!mix.Open(stems, error)) return false;
  std::ofstream out(output, std::ios::binary);
  std::string bytes;
  for (int i = 0; i < mix.pieces(); ++i) {
    if (!mix.EncodePiece(i, quality, bytes, error)) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Flushed before the check, so a failed write of buffered bytes is noticed.
  if (!out.flush()) {
    error = "cannot write " + output;
    return false;
  }
  clip = mix.clip();
  return true;
}

bool ReadOggLength(const std::string& path, MixedClip& clip, std::string& error) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) {
    error = "cannot read the Ogg Vorbis file " + path;
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  clip.samples = ov_pcm_total(&file, -1);
  // The info belongs to the open file, so its values are copied before ov_clear.
  clip.rate = static_cast<int>(info->rate);
  clip.channels = info->channels;
  ov_clear(&file);
  return clip.samples >= 0;
}

}  // namespace song_convert
