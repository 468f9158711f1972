/*
 * Turns WAV, MP3 and Ogg Vorbis data into samples or a stream, reporting failures as text in the
 * result. DecodeAudioFile resolves the address, checks the size, and reads the first 16 bytes to
 * choose a route: MP3 and Ogg go through a stream decoder in OpenCompressedFile, and the rest is
 * read whole and given to DecodeAudio. ProbeAudioFile shares the size check and type detection but
 * stops before decoding. Nothing here keeps state between calls.
 */
#include "engine/audio/audio_decode.h"

#include <filesystem>

#include "engine/app/file_io.h"
#include "engine/audio/mp3_decoder.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/pcm_stream.h"
#include "engine/audio/wav_decoder.h"
#include "engine/net/url.h"

namespace engine {
namespace {
// Far above any song; guards against reading a wrong, huge file whole.
constexpr std::uintmax_t kMaxFileBytes = 512ull * 1024 * 1024;
constexpr int kMaxChannels = 16;

// Rejects formats that later code could not use: it wants 1 to 16 channels, a frequency of at
// least 1 and at least one frame. A decode that yields no frames therefore fails here too.
bool PlausibleFormat(int channels, int frequency, int64_t frames) {
  return channels >= 1 && channels <= kMaxChannels && frequency >= 1 && frames > 0;
}

// An MP3 or Ogg file, opened as a stream: kept as one when long, else decoded whole.
DecodeResult OpenCompressedFile(std::unique_ptr<ByteSource> source, AudioType type,
                                double streamLongerThanSeconds) {
  DecodeResult result;
  std::unique_ptr<PcmStreamDecoder> decoder = type == AudioType::MPEG
                                                  ? OpenMp3Stream(std::move(source), result.error)
                                                  : OpenOggStream(std::move(source), result.error);
  if (!decoder) return result;
  if (!PlausibleFormat(decoder->channels(), decoder->frequency(), decoder->frames())) {
    result.error = "implausible decoded format";
    return result;
  }
  // Compares frame counts, which avoids a division. At 44100 Hz and a limit of 10 seconds the
  // threshold is 441000 frames: exactly that many are still decoded whole, and 441001 are
  // streamed.
  if (static_cast<double>(decoder->frames()) >
      streamLongerThanSeconds * static_cast<double>(decoder->frequency())) {
    result.stream = std::make_unique<StreamedPcm>(std::move(decoder));
    return result;
  }
  PcmData pcm;
  // The samples are gathered in a local and moved into the result only at the end, so a read that
  // fails midway leaves a result that tests false.
  if (!ReadAllFrames(*decoder, pcm, result.error)) return result;
  // The earlier check used the decoder's own frame count; this one covers a read that nevertheless
  // delivered nothing.
  if (pcm.frames() == 0) {
    result.error = "the stream contains no samples";
    return result;
  }
  result.pcm = std::move(pcm);
  return result;
}
// The file opened for reading once its size is known to be within the limit; null with
// `error` set.
std::unique_ptr<ByteSource> OpenSizedSource(const std::string& path, std::string& error) {
  std::error_code ec;
  // The error_code overload reports a missing or unreadable file through ec instead of throwing.
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read '" + path + "': " + ec.message();
    return nullptr;
  }
  if (size > kMaxFileBytes) {
    error = "'" + path + "' is too large to decode (" + std::to_string(size) + " bytes)";
    return nullptr;
  }
  return OpenFileSource(path, error);
}

// The container by the file's first bytes, else by its name.
AudioType TypeOf(const uint8_t* head, long long headBytes, const std::string& path) {
  // A failed read may give a negative count, which would become a huge size if cast, so it is
  // passed on as an empty span.
  AudioType type = SniffAudioType({head, headBytes > 0 ? static_cast<size_t>(headBytes) : 0});
  return type == AudioType::Unknown ? AudioTypeFromExtension(path) : type;
}
}  // namespace

std::optional<AudioFileProbe> ProbeAudioFile(const std::string& path, std::string& error) {
  std::unique_ptr<ByteSource> source = OpenSizedSource(path, error);
  if (!source) return std::nullopt;
  uint8_t head[16] = {};
  const long long headBytes = source->Read(head, sizeof head);
  // Without this check an empty file could pass on the strength of its extension alone.
  if (headBytes <= 0) {
    error = "'" + path + "': the file is empty";
    return std::nullopt;
  }
  AudioFileProbe probe{TypeOf(head, headBytes, path), source->Size()};
  if (probe.type == AudioType::Unknown) {
    error = "'" + path + "': not a WAV, MP3 or Ogg Vorbis file";
    return std::nullopt;
  }
  return probe;
}

DecodeResult DecodeAudio(std::span<const uint8_t> bytes, AudioType hint) {
  DecodeResult result;
  if (bytes.empty()) {
    result.error = "the file is empty";
    return result;
  }
  AudioType type = SniffAudioType(bytes);
  // The signature wins over the hint, so an Ogg file misnamed ".mp3" is still decoded as Ogg when
  // its signature is recognised.
  if (type == AudioType::Unknown) type = hint;
  PcmData pcm;
  bool ok = false;
  switch (type) {
    case AudioType::WAV:
      ok = DecodeWav(bytes, pcm, result.error);
      break;
    case AudioType::MPEG:
      ok = DecodeMp3(bytes, pcm, result.error);
      break;
    case AudioType::OGGVORBIS:
      ok = DecodeOgg(bytes, pcm, result.error);
      break;
    case AudioType::Unknown:
      result.error = "not a WAV, MP3 or Ogg Vorbis file";
      return result;
  }
  if (!ok) return result;
  if (!PlausibleFormat(pcm.channels, pcm.frequency, pcm.frames())) {
    result.error = "implausible decoded format";
    return result;
  }
  result.pcm = std::move(pcm);
  return result;
}

std::optional<std::string> LocalAudioPath(const std::string& pathOrUrl, std::string& error) {
  std::string scheme = url::Scheme(pathOrUrl);
  // Text without a scheme is already a path and is returned unchanged. A "file" address is
  // converted, and any other scheme, such as "http", is refused.
  if (scheme.empty()) return pathOrUrl;
  if (scheme != "file") {
    error = "only local files and file:// addresses can be decoded, not '" + scheme + ":'";
    return std::nullopt;
  }
  return url::FileUrlToPath(pathOrUrl, &error);
}

DecodeResult DecodeAudioFile(const std::string& pathOrUrl, double streamLongerThanSeconds) {
  DecodeResult result;
  auto path = LocalAudioPath(pathOrUrl, result.error);
  if (!path) return result;
  std::unique_ptr<ByteSource> source = OpenSizedSource(*path, result.error);
  if (!source) return result;
  uint8_t head[16] = {};
  const long long headBytes = source->Read(head, sizeof head);
  const AudioType type = TypeOf(head, headBytes, *path);
  // Reading the head moved the source forward, so it is rewound for the decoder to start at byte
  // 0. If the head is empty, the rewind fails or the type is not a compressed one, the file is
  // read whole instead and is then never streamed.
  if (headBytes > 0 && source->SeekTo(0) &&
      (type == AudioType::MPEG || type == AudioType::OGGVORBIS)) {
    result = OpenCompressedFile(std::move(source), type, streamLongerThanSeconds);
  } else {
    // Lets go of the opened source before the same file is read again by path.
    source.reset();
    std::string readError;
    auto bytes = ReadWholeFile(*path, &readError);
    if (!bytes) {
      result.error = readError;
      return result;
    }
    std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    // The type is detected again from the full bytes, with the extension as the hint. An empty
    // file also ends up here and gets its error from DecodeAudio.
    result = DecodeAudio(view, AudioTypeFromExtension(*path));
  }
  // Decoder errors do not know which file they came from, so the path is added here. Failures to
  // open or read returned earlier with their own text.
  if (!result) result.error = "'" + *path + "': " + result.error;
  return result;
}

}  // namespace engine
