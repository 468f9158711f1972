// Memory of a 3-minute stereo song's clip, streamed against decoded whole: the song is made here
// (a synthesised tune, encoded to MP3 through libmp3lame and to Ogg Vorbis through libvorbisenc),
// loaded both ways, then played through with a 1024-bin spectrum read every frame, as the run's
// visualiser does. The heap in use is read before the load, after it and after the play.
#include <lame/lame.h>
#include <malloc.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_decode.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {
namespace fs = std::filesystem;

// Makes one song in memory, encodes it to MP3 and Ogg in a temporary directory, then measures each
// file twice: once with the engine's streaming threshold and once with a threshold so high that
// the clip is decoded whole. Each measurement builds its own world, takes a heap baseline, loads
// the clip, and plays it to the end with frames stepped back to back. All heap figures are
// differences from that baseline, so what existed before the load does not count. The encoders
// must both succeed before anything is measured, and the directory is removed at the end.
constexpr int kRate = 44100;
constexpr int kSeconds = 180;

// Two voices over a beat, a little noise: enough content that the encoders work as on music.
void Song(std::vector<float>& left, std::vector<float>& right) {
  // 44100 * 180 gives 7,938,000 samples for each channel.
  const size_t n = static_cast<size_t>(kRate) * kSeconds;
  left.resize(n);
  right.resize(n);
  // A fixed seed makes the noise, and so the encoded song, the same on every run.
  unsigned noise = 12345;
  const double notes[] = {220, 277.18, 329.63, 440, 392, 329.63, 277.18, 329.63};
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A new note starts every quarter second and the eight repeat every two seconds: at t = 1.3, t
    // * 4 is 5.2, which picks index 5, 329.63 Hz.
    const double note = notes[static_cast<size_t>(t * 4) % 8];
    // The envelope restarts at 1 every half second and falls to e^-6, about 0.0025, just before
    // the next beat.
    const double beat = std::exp(-12 * std::fmod(t, 0.5));
    // Unsigned arithmetic wraps modulo 2^32 by definition, which this generator relies on.
    noise = noise * 1103515245u + 12345u;
    // Fifteen bits scaled by 32768 and shifted down keep the hiss in [-0.5, 0.5).
    const double hiss = ((noise >> 16) & 0x7FFF) / 32768.0 - 0.5;
    // The peak is at most 0.3 + 0.2 * 0.5 = 0.4, well inside the [-1, 1] range of float samples,
    // so nothing clips.
    left[i] =
        static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * note * t) + 0.2 * beat * hiss);
    // The right voice sounds at 1.5 times the left one's frequency, 330 Hz against 220 Hz, so the
    // channels differ and the encoders have real stereo to work on.
    right[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * note * 1.5 * t) +
                                  0.2 * beat * hiss);
  }
}

bool WriteMp3(const std::vector<float>& left, const std::vector<float>& right,
              const fs::path& path) {
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, kRate);
  lame_set_num_channels(lame, 2);
  lame_set_brate(lame, 128);
  // The settings above take effect only here, so they must all be made before this call.
  if (lame_init_params(lame) < 0) return false;
  // LAME's worst case is 1.25 bytes per sample plus 7200: 9,929,700 bytes for this song, enough to
  // encode it in a single call.
  std::vector<unsigned char> out(left.size() * 5 / 4 + 7200);
  int n =
      lame_encode_buffer_ieee_float(lame, left.data(), right.data(), static_cast<int>(left.size()),
                                    out.data(), static_cast<int>(out.size()));
  // The encoder holds back its last samples until flushed; their frames go right behind the n
  // bytes already in the buffer.
  int tail = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), n + tail);
  // The LAME tag in the first frame records the encoder delay, so decoding is gapless.
  std::vector<unsigned char> tag(8192);
  // The tag describes the finished stream, so it can be fetched only after the flush.
  size_t tagBytes = lame_get_lametag_frame(lame, tag.data(), tag.size());
  // LAME reserved the first frame for the tag, so writing at offset 0 replaces that placeholder
  // and leaves the audio frames where they are.
  file.seekp(0);
  file.write(reinterpret_cast<const char*>(tag.data()), static_cast<std::streamsize>(tagBytes));
  lame_close(lame);
  return static_cast<bool>(file);
}

bool WriteOgg(const std::vector<float>& left, const std::vector<float>& right,
              const fs::path& path) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kRate, 0.4f) != 0) return false;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  // The analysis state is built on the info and the block on the analysis state; the clears at the
  // end run in the reverse order.
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  std::ofstream file(path, std::ios::binary);
  ogg_page page;
  // Without flush, a page comes out only once enough packets have gathered to fill it; with flush,
  // whatever is pending is forced out as a page, however small.
  auto writePages = [&](bool flush) {
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      file.write(reinterpret_cast<const char*>(page.header), page.header_len);
      file.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
  };
  ogg_packet header, commentPacket, codes;
  // A Vorbis stream must open with these three packets in this order: identification, comment,
  // codebooks.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codes);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codes);
  // Flushing here makes the audio start on a fresh page, as the Ogg mapping of Vorbis requires.
  writePages(true);
  const size_t chunk = 4096;
  for (size_t at = 0;; at += chunk) {
    // Clamping at to the size keeps the unsigned subtraction from wrapping. The last full step
    // starts at 7,933,952 and yields 4,048 samples; the next, at 7,938,048, is past the end and
    // yields 0.
    const size_t n = std::min(chunk, left.size() - std::min(at, left.size()));
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
      buffer[0][i] = left[at + i];
      buffer[1][i] = right[at + i];
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 frames: the end
    // One chunk may complete no block or several, so every ready block is drained, and then every
    // packet the bitrate stage releases for it.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        writePages(false);
      }
    }
    // The exit comes after the drain because the zero-length write above releases the final
    // blocks, which would otherwise be lost.
    if (n == 0) break;
  }
  writePages(true);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return static_cast<bool>(file);
}

// In use: small blocks and the large ones the allocator maps on their own.
double HeapMiB() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

struct Figures {
  double afterLoad = 0;  // MiB of heap the clip added once loaded
  double afterPlay = 0;  // ... after the whole song was played with spectrum reads
  double loadMs = 0;
  double playMs = 0;  // the play-through's frames, spectrum reads included
};

Figures Measure(const fs::path& file, double streamLongerThanSeconds) {
  engine::World world;
  world.MakeCurrent();
  Figures f;
  malloc_trim(0);
  // Read after the world is set up, so the world's own memory stays out of the figures.
  const double before = HeapMiB();
  auto start = std::chrono::steady_clock::now();
  engine::DecodeResult result = engine::DecodeAudioFile(file.string(), streamLongerThanSeconds);
  // A failed decode is reported on stderr and leaves every figure at zero.
  if (!result) {
    std::fprintf(stderr, "audio_stream_bench: %s\n", result.error.c_str());
    return f;
  }
  engine::AudioClip* clip =
      world.Adopt(engine::ClipFromDecode(file.stem().string(), std::move(result)));
  // The load time covers both the decode and the making of the clip.
  f.loadMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  f.afterLoad = HeapMiB() - before;
  auto* source = engine::GameObject::New("Song")->AddComponent<engine::AudioSource>();
  source->set_clip(clip);
  source->Play();
  std::vector<float> spectrum(1024);
  start = std::chrono::steady_clock::now();
  // Nothing sleeps between frames, so the measured time is the cost of the work and not the song's
  // length. The loop ends when the source itself stops playing.
  while (source->isPlaying()) {
    world.Frame(1.0 / 60.0);
    source->GetSpectrumData(spectrum, 0, engine::FFTWindow::BlackmanHarris);
  }
  f.playMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The world, and the clip it adopted, are still alive here; the difference also holds the
  // source, its object and the 4 KiB spectrum buffer.
  f.afterPlay = HeapMiB() - before;
  return f;
}

}  // namespace

int main() {
  engine::Log::SetEcho(false);
  // The process id in the name keeps concurrent runs out of each other's files.
  const fs::path dir =
      fs::temp_directory_path() / ("audio_stream_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<float> left, right;
  Song(left, right);
  const fs::path mp3 = dir / "song.mp3", ogg = dir / "song.ogg";
  if (!WriteMp3(left, right, mp3) || !WriteOgg(left, right, ogg)) {
    std::fprintf(stderr, "audio_stream_bench: cannot encode the song\n");
    return 1;
  }
  left = {};
  right = {};
  std::printf("a 3-minute stereo song at 44100 Hz (goal: a streamed clip adds under 4 MB)\n");
  for (const fs::path& file : {mp3, ogg}) {
    std::printf("  %s, %.1f MiB on disk\n", file.extension().c_str(),
                static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0));
    for (bool stream : {true, false}) {
      // No clip lasts 1e9 seconds, so the second pass stays below the streaming threshold and is
      // decoded whole.
      Figures f = Measure(file, stream ? engine::kStreamLongerThanSeconds : 1e9);
      std::printf(
          "    %-8s heap +%.2f MiB loaded, +%.2f MiB after playing it through; load %.0f ms, "
          "play-through %.0f ms\n",
          stream ? "streamed" : "whole", f.afterLoad, f.afterPlay, f.loadMs, f.playMs);
    }
  }
  fs::remove_all(dir);
  return 0;
}
