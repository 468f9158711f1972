/*
 * Takes one song from its source folder to its packaged files, and builds the catalogue and
 * credits texts for all songs. PrepareSong fills a SongJob with names, clip format and chart; the
 * caller then encodes the clip pieces or writes the MP3; FinishSong writes the result. The steps
 * must run in that order, as each reads what the one before left in the job. Failures travel as
 * text in the song's error field, and the catalogue relies on the byte count FinishSong stores for
 * downloads.
 */
#include "tools/song_convert/song_pack.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/song_convert/midi_chart.h"
#include "tools/song_convert/mp3_writer.h"
#include "tools/song_convert/song_ini.h"

namespace song_convert {
namespace {

namespace fs = std::filesystem;

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::ordered_json AssetRef(const std::string& path, const char* kind) {
  return {{"asset", path}, {"kind", kind}};
}

std::string SongCredit(const ConvertedSong& song, const PackageCredit& source) {
  std::string text = "\"" + song.name + "\" (" + song.artist + ")\n";
  text += source.credit + "\n" + source.copyright + "\n";
  text += "Licence: " + source.licence;
  if (!source.licenceUrl.empty()) text += " <" + source.licenceUrl + ">";
  text += "\nFrom the Debian package " + source.package + ". Adapted for this game: the stems ";
  text += "mixed into one clip; the run's points and road made from the " +
          std::string(DifficultyName(song.plan.difficulty)) + " note chart.\n";
  return text;
}

}  // namespace

// Copies the plan entry into the job first, so that a song failing at any later step can still be
// reported by its key. It reads the MIDI file, so calls must not overlap; the encoding that
// follows may.
bool PrepareSong(const std::string& songsDir, const SongPlan& song, SongJob& job) {
  ConvertedSong& out = job.song;
  out.plan = song;
  const fs::path folder = fs::path(songsDir) / song.folder;
  out.sourceFolder = folder.string();
  const auto ini = ReadSongIni((folder / "song.ini").string());
  // The ini must give a name even when the plan's title replaces it.
  if (!ini || !ini->count("name")) {
    out.error = "no song name in " + (folder / "song.ini").string();
    return false;
  }
  out.name = song.title.empty() ? ini->at("name") : song.title;
  out.artist = ini->count("artist") ? ini->at("artist") : std::string();

  std::vector<std::string> stems;
  std::error_code ec;
  // Stems that do not exist are skipped, so a song may have any subset of them.
  for (const std::string& stem : kStemFiles)
    if (fs::is_regular_file(folder / stem, ec)) stems.push_back((folder / stem).string());
  if (!job.mix.Open(stems, out.error)) {
    // Replaces the mixer's general message with one that names the folder.
    if (stems.empty()) out.error = "no stems in " + folder.string();
    return false;
  }
  out.clip = job.mix.clip();
  // Multiplies before dividing to keep the milliseconds: 5292000 samples at 44100 Hz give 120000.
  out.songEndMs = static_cast<int>(out.clip.samples * 1000 / out.clip.rate);
  // Sized here, before any encoding, so that each worker fills its own element and the vector
  // never moves under them. A download song gets no pieces, since its clip is the MP3.
  job.pieces.assign(song.download ? 0 : static_cast<size_t>(job.mix.pieces()), std::string());

  const std::optional<MidiChart> midi = ReadMidiChart((folder / "notes.mid").string(), out.error);
  if (!midi) return false;
  out.chart = ConvertChart(*midi, song.difficulty, out.songEndMs);
  if (out.chart.chords == 0) {
    out.error = "the " + std::string(DifficultyName(song.difficulty)) + " chart of " +
                folder.string() + " has no notes";
    return false;
  }
  return true;
}

std::string DownloadPath(const std::string& outDir, const SongPlan& song) {
  return (fs::path(outDir) / "Downloads" / (song.fileName + ".mp3")).string();
}

// Needs the pieces encoded, or the MP3 already at DownloadPath.
bool FinishSong(SongJob& job, const SongsPlan& plan, const std::string& outDir) {
  ConvertedSong& out = job.song;
  const SongPlan& song = out.plan;
  const fs::path folder = out.sourceFolder;
  const fs::path target = fs::path(outDir) / "Resources" / "Songs" / song.key;
  std::error_code ec;
  fs::create_directories(target, ec);
  bool clip = true;
  if (song.download) {
    // file_size resets ec, so an earlier directory error does not count here; a missing or empty
    // MP3 fails the song.
    out.downloadBytes = static_cast<int64_t>(fs::file_size(DownloadPath(outDir, song), ec));
    clip = !ec && out.downloadBytes > 0;
  } else {
    std::ofstream file(target / (song.key + ".ogg"), std::ios::binary);
    // Each piece is a complete Ogg stream with its own headers, so joining them in order gives a
    // valid chained file.
    for (const std::string& piece : job.pieces)
      file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    file.close();
    clip = static_cast<bool>(file);
  }

  // ReadSongsPlan has already refused songs with an unknown source; with another plan at() would
  // throw.
  const PackageCredit& source = plan.sources.at(song.source);
  std::string credits = SongCredit(out, source);
  if (!song.notice.empty()) credits += "\n" + ReadText(folder / song.notice);
  const std::string comment = "converted from the " + std::string(DifficultyName(song.difficulty)) +
                              " note chart of " + song.folder;
  // The first failed write stops the rest, and all of them share one message.
  if (!clip || !WriteText(target / "Chart.csv", ChartText(out.chart.rows, comment)) ||
      !WriteText(target / "Map.csv", MapText(out.chart.map)) ||
      !WriteText(target / "Credits.txt", credits) ||
      (!source.licenceFile.empty() &&
       !WriteText(target / "Licence.txt", ReadText(source.licenceFile)))) {
    out.error = "cannot write the song files into " + target.string();
    return false;
  }
  return true;
}

// Stops at the first failed step and returns the song with its error set, so callers check that
// field. The MP3 comes before FinishSong, which measures it.
ConvertedSong ConvertSong(const std::string& songsDir, const SongPlan& song, const SongsPlan& plan,
                          const std::string& outDir) {
  SongJob job;
  if (!PrepareSong(songsDir, song, job)) return job.song;
  for (size_t i = 0; i < job.pieces.size(); ++i)
    if (!job.mix.EncodePiece(static_cast<int>(i), plan.quality, job.pieces[i], job.song.error))
      return job.song;
  if (song.download) {
    std::error_code ec;
    fs::create_directories(fs::path(DownloadPath(outDir, song)).parent_path(), ec);
    if (!WriteMp3(job.mix, DownloadPath(outDir, song), kDownloadKbps, job.song.error))
      return job.song;
  }
  FinishSong(job, plan, outDir);
  return job.song;
}

std::string CatalogueText(const std::vector<ConvertedSong>& songs) {
  // The ordered type keeps keys in the order they are added, so the text comes out the same way
  // each time.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const ConvertedSong& s : songs) {
    const std::string base = "Songs/" + s.plan.key + "/";
    nlohmann::ordered_json row;
    row["disName"] = s.name;
    row["Vol"] = s.plan.vol;
    row["needUnlock"] = s.plan.needUnlock;
    row["ADUnlock"] = s.plan.adUnlock;
    row["onlyAdUnlock"] = s.plan.onlyAdUnlock;
    row["UnlockScore"] = s.plan.unlockScore;
    row["difficulty"] = static_cast<int>(s.plan.difficulty);
    row["mark"] = s.plan.mark;
    row["download"] = s.plan.download;
    if (s.plan.download) {
      row["downloadURL"] = s.plan.downloadURL;
      row["fileName"] = s.plan.fileName;
      row["fileSize"] = s.downloadBytes;
    } else {
      // Asset paths carry no extension: the key "Armygeddon" gives "Songs/Armygeddon/Armygeddon"
      // for the .ogg file.
      row["audioClip"] = AssetRef(base + s.plan.key, "AudioClip");
    }
    row["textAsset"] = AssetRef(base + "Chart", "TextAsset");
    row["mapAsset"] = AssetRef(base + "Map", "TextAsset");
    row["trackCounts"] = kFrets;
    row["posStartX"] = -1.5;
    row["posEndX"] = 1.5;
    row["maxCoin"] = s.chart.coins;
    rows.push_back(row);
  }
  nlohmann::ordered_json doc;
  doc["type"] = "SongItemGroup";
  doc["songItem"] = rows;
  return doc.dump(2) + "\n";
}

std::string CreditsText(const std::vector<ConvertedSong>& songs, const SongsPlan& plan) {
  std::string text;
  for (const ConvertedSong& s : songs) {
    // Each credit ends with a line break, so one more leaves a blank line between songs.
    if (!text.empty()) text += "\n";
    text += SongCredit(s, plan.sources.at(s.plan.source));
  }
  return text;
}

}  // namespace song_convert
