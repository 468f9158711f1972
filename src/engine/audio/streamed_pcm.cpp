/*
 * Serves random and looping reads of a clip from a small cache of decoded blocks. Sample and Read
 * turn a frame into a block index and an offset, and Decoded returns that block, calling Load when
 * it is absent. Load reuses the least recently used slot and seeks only when the decoder stands
 * elsewhere, which decoding one block ahead makes rare.
 */
#include "engine/audio/streamed_pcm.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

StreamedPcm::StreamedPcm(std::unique_ptr<PcmStreamDecoder> decoder)
    : decoder_(std::move(decoder)) {}

StreamedPcm::Block& StreamedPcm::Load(int64_t index) {
  Block* slot = &blocks_[0];
  for (Block& b : blocks_)
    if (b.lastUse < slot->lastUse) slot = &b;
  const int64_t start = index * kBlockFrames;
  // The last block is shorter: of 10000 frames, block 2 starts at 8192 and holds 1808.
  const int64_t count = std::min<int64_t>(kBlockFrames, frames() - start);
  const size_t channelCount = static_cast<size_t>(channels());
  slot->index = index;
  // Filled with zeros first, so whatever the decoder does not deliver stays silent.
  slot->values.assign(static_cast<size_t>(count) * channelCount, 0.0f);
  std::string error;
  bool ok = start == decoderFrame_ || decoder_->Seek(start, error);
  long long got = ok ? decoder_->Read(slot->values.data(), count, error) : -1;
  // After a failure the position is unknown; -1 matches no block start and forces a seek next
  // time.
  decoderFrame_ = got >= 0 ? start + got : -1;
  if (got < 0 && !broken_) {
    broken_ = true;  // the rest of the stream reads as silence
    Log::Error("Audio stream: " + error);
  }
  return *slot;
}

const std::vector<float>& StreamedPcm::Decoded(int64_t index) {
  // The index is compared because Load may have reused the slot `last_` points to.
  if (last_ && last_->index == index) return last_->values;
  Block* found = nullptr;
  for (Block& b : blocks_)
    if (b.index == index) found = &b;
  if (!found) {
    found = &Load(index);
    // Marked as newest before decoding ahead, or the next Load could evict the very block about to
    // be returned.
    found->lastUse = ++uses_;
    // Decodes ahead while the decoder stands there, so the next read does not wait for it.
    const int64_t next = index + 1;
    if (next * kBlockFrames < frames() &&
        std::none_of(blocks_.begin(), blocks_.end(),
                     [&](const Block& b) { return b.index == next; }))
      Load(next).lastUse = uses_;
  }
  found->lastUse = ++uses_;
  last_ = found;
  return found->values;
}

float StreamedPcm::Sample(int64_t frame, int channel) {
  if (frame < 0 || frame >= frames() || channel < 0 || channel >= channels()) return 0.0f;
  const std::vector<float>& values = Decoded(frame / kBlockFrames);
  // In stereo, frame 5000 is frame 904 of block 1, so channel 1 is at 904 * 2 + 1 = 1809.
  const size_t at = static_cast<size_t>(frame % kBlockFrames) * static_cast<size_t>(channels()) +
                    static_cast<size_t>(channel);
  return at < values.size() ? values[at] : 0.0f;
}

void StreamedPcm::Read(std::span<float> out, int64_t offset) {
  const int64_t total = frames();
  if (total <= 0) return;
  // The second modulo brings negative offsets into range: with 10000 frames, -1 becomes 9999.
  int64_t frame = ((offset % total) + total) % total;
  for (size_t i = 0; i < out.size();) {
    const std::vector<float>& values = Decoded(frame / kBlockFrames);
    const size_t at = static_cast<size_t>(frame % kBlockFrames) * static_cast<size_t>(channels());
    const size_t n = std::min(out.size() - i, values.size() - at);
    std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(at), n,
                out.begin() + static_cast<std::ptrdiff_t>(i));
    i += n;
    // Unless `out` is full, the copy used up the block, so reading goes on at the next one, or at
    // 0 past the end.
    frame = (frame / kBlockFrames + 1) * kBlockFrames;
    if (frame >= total) frame = 0;
  }
}

size_t StreamedPcm::bytesHeld() const {
  size_t bytes = 0;
  // Capacity rather than size, since a slot reused for a shorter block keeps its memory.
  for (const Block& b : blocks_) bytes += b.values.capacity() * sizeof(float);
  return bytes;
}

}  // namespace engine
