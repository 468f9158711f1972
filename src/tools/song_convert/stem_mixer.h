#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace song_convert {

struct MixedClip {
  int64_t samples = 0;  // per channel
  int rate = 0;
  int channels = 0;
};

// The stems of one song, mixed: Ogg Vorbis files of one sample rate (a mono stem plays on
// every channel), as long as the longest. Sums beyond 0.8 of full scale are bent smoothly
// below 1 instead of clipping.
//
// The mix is encoded in pieces that can be made side by side: each piece is a complete Ogg
// Vorbis stream of its own, and the clip file is the pieces one after another (a chained Ogg
// file, which decodes as one clip of the summed length, sample for sample).
class StemMix {
 public:
  static constexpr int64_t kPieceFrames = 44100 * 20;
  explicit StemMix(int64_t pieceFrames = kPieceFrames) : pieceFrames_(pieceFrames) {}

  // Reads the stems' headers; false with `error` when one cannot be read or rates differ.
  bool Open(const std::vector<std::string>& stems, std::string& error);
  const MixedClip& clip() const { return clip_; }
  int pieces() const;
  // Encodes piece `index` at `quality` (-0.1 to 1) into `bytes`. Safe to call for different
  // pieces from different threads.
  bool EncodePiece(int index, float quality, std::string& bytes, std::string& error) const;

  // Hands the mix of frames [from, from + frames) to `sink` in blocks of interleaved samples;
  // false with `error` when a stem breaks or the sink says stop.
  using Sink = std::function<bool(const float* interleaved, int frames)>;
  bool Mix(int64_t from, int64_t frames, const Sink& sink, std::string& error) const;

 private:
  int64_t pieceFrames_;
  std::vector<std::string> stems_;
  MixedClip clip_;
};

// Mixes and writes a whole clip on the calling thread.
bool MixStems(const std::vector<std::string>& stems, const std::string& output, float quality,
              MixedClip& clip, std::string& error, int64_t pieceFrames = StemMix::kPieceFrames);

// Sample count, rate and channels of an Ogg Vorbis file (all links of a chained one).
bool ReadOggLength(const std::string& path, MixedClip& clip, std::string& error);

}  // namespace song_convert
