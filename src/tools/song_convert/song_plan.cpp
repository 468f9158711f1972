/*
 * Parses the JSON plan into sources and songs, checking each song as it is read. Sources are
 * loaded first because every song must name one of them. A syntax error, a missing or mistyped
 * field and a broken rule all surface as exceptions, which a single handler turns into an error
 * text, so the caller gets a whole plan or none.
 */
#include "tools/song_convert/song_plan.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace song_convert {
namespace {

// Letters and digits only, because these names become folder and file names: "Armygeddon" passes,
// while "", "a/b", ".." and "my song" do not.
bool PlainName(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::optional<SongsPlan> ReadSongsPlan(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the plan " + path;
    return std::nullopt;
  }
  try {
    const nlohmann::json doc = nlohmann::json::parse(in);
    SongsPlan plan;
    // An absent key keeps the default declared in SongsPlan.
    plan.quality = doc.value("quality", plan.quality);
    for (const auto& [name, s] : doc.at("sources").items()) {
      PackageCredit c;
      c.package = s.at("package").get<std::string>();
      c.credit = s.at("credit").get<std::string>();
      c.copyright = s.at("copyright").get<std::string>();
      c.licence = s.at("licence").get<std::string>();
      c.licenceUrl = s.value("licenceUrl", "");
      c.licenceFile = s.value("licenceFile", "");
      plan.sources.emplace(name, c);
    }
    for (const nlohmann::json& s : doc.at("songs")) {
      SongPlan song;
      // Fields read with at() are required and throw when absent; those read with value() are
      // optional.
      song.folder = s.at("folder").get<std::string>();
      song.key = s.at("key").get<std::string>();
      song.source = s.at("source").get<std::string>();
      const std::string difficulty = s.at("difficulty").get<std::string>();
      song.title = s.value("title", "");
      song.vol = s.value("vol", "");
      song.needUnlock = s.value("needUnlock", song.needUnlock);
      // The JSON spelling differs from the field's, and without the key the default stays true.
      song.adUnlock = s.value("ADUnlock", song.adUnlock);
      song.onlyAdUnlock = s.value("onlyAdUnlock", song.onlyAdUnlock);
      song.unlockScore = s.value("UnlockScore", song.unlockScore);
      song.mark = s.value("mark", "");
      song.notice = s.value("notice", "");
      song.download = s.value("download", false);
      song.fileName = s.value("fileName", "");
      song.downloadURL = s.value("downloadURL", "");
      // Checked for download songs alone; elsewhere both fields may stay empty.
      if (song.download && (!PlainName(song.fileName) || song.downloadURL.empty()))
        throw std::runtime_error("the download song " + song.key +
                                 " needs a plain fileName and a downloadURL");
      const std::optional<Difficulty> d = ParseDifficulty(difficulty);
      if (!d)
        throw std::runtime_error("the song " + song.key + " asks for the difficulty '" +
                                 difficulty + "'");
      song.difficulty = *d;
      if (!PlainName(song.key))
        throw std::runtime_error("the key '" + song.key + "' is not a plain name");
      if (!plan.sources.count(song.source))
        throw std::runtime_error("the song " + song.key + " names the unknown source '" +
                                 song.source + "'");
      plan.songs.push_back(song);
    }
    // Reached only when every song has passed its checks.
    return plan;
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return std::nullopt;
  }
}

}  // namespace song_convert
