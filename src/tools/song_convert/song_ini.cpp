/*
 * Reads a song.ini line by line into a map, trimming each line and dropping blanks and comments
 * before looking for section headers and key=value pairs.
 */
#include "tools/song_convert/song_ini.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace song_convert {
namespace {

std::string Trim(const std::string& s) {
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  auto b = std::find_if(s.begin(), s.end(), notSpace);
  auto e = std::find_if(s.rbegin(), s.rend(), notSpace).base();
  // For a blank string the two searches cross, and the result is empty.
  return b < e ? std::string(b, e) : std::string();
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ReadSongIni(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::map<std::string, std::string> keys;
  std::string section;
  bool anySection = false;
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = Lower(Trim(line.substr(1, line.size() - 2)));
      anySection = true;
      continue;
    }
    // Keys ahead of the first header are kept too.
    if (anySection && section != "song") continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Only the first '=' splits, so "name = A=B" stores "A=B"; a repeated key keeps its last
    // value.
    keys[Lower(Trim(line.substr(0, eq)))] = Trim(line.substr(eq + 1));
  }
  return keys;
}

}  // namespace song_convert
