#pragma once
#include <map>
#include <optional>
#include <string>

namespace song_convert {

// The keys of a song folder's song.ini ("name", "artist", ...), lower-cased, values trimmed.
// Only the [song] section is read; a file without one is read whole.
std::optional<std::map<std::string, std::string>> ReadSongIni(const std::string& path);

}  // namespace song_convert
