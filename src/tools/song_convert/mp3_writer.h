#pragma once
#include <string>

#include "tools/song_convert/stem_mixer.h"

namespace song_convert {

// Writes the whole mix as an MP3 file (constant bit rate, with the encoder's gapless tag so a
// decoder that reads it gives back exactly the mix's samples).
bool WriteMp3(const StemMix& mix, const std::string& path, int kbps, std::string& error);

}  // namespace song_convert
