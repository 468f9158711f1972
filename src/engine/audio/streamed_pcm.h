#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/pcm_stream.h"

namespace engine {

// A long clip's samples, decoded on demand in blocks of kBlockFrames: a read decodes the blocks
// it covers and the block after them, so a reader that follows the play position finds its next
// samples decoded and the decoder never seeks while playback runs on. A few blocks stay in
// memory (the least recently used goes first); the values are those of a decode from the start.
// Main thread only.
class StreamedPcm {
 public:
  static constexpr int kBlockFrames = 4096;
  static constexpr size_t kBlocksKept = 8;

  explicit StreamedPcm(std::unique_ptr<PcmStreamDecoder> decoder);

  int channels() const { return decoder_->channels(); }
  int frequency() const { return decoder_->frequency(); }
  int64_t frames() const { return decoder_->frames(); }

  // Value of `channel` at `frame`; 0 outside the clip and where the stream broke.
  float Sample(int64_t frame, int channel);
  // Interleaved values from frame `offset` on, wrapping around at the end.
  void Read(std::span<float> out, int64_t offset);
  // Decoded samples held now, in bytes.
  size_t bytesHeld() const;

 private:
  struct Block {
    int64_t index = -1;
    uint64_t lastUse = 0;
    std::vector<float> values;
  };
  // The block's values (kBlockFrames × channels, fewer for the last), decoding it when missing.
  const std::vector<float>& Decoded(int64_t index);
  Block& Load(int64_t index);

  std::unique_ptr<PcmStreamDecoder> decoder_;
  int64_t decoderFrame_ = 0;  // the frame the decoder gives next
  std::array<Block, kBlocksKept> blocks_;
  uint64_t uses_ = 0;
  Block* last_ = nullptr;  // the block read last, looked up first
  bool broken_ = false;    // the stream failed once: it is logged once
};

}  // namespace engine
