#pragma once
#include <string>
#include <vector>

#include "tools/song_convert/chart_rules.h"
#include "tools/song_convert/song_plan.h"
#include "tools/song_convert/stem_mixer.h"

namespace song_convert {

// The stems a song folder may hold, mixed in this order.
inline const std::vector<std::string> kStemFiles{"song.ogg", "guitar.ogg", "rhythm.ogg"};

// What came of one song.
struct ConvertedSong {
  SongPlan plan;
  std::string name;    // the song's title (its catalogue name)
  std::string artist;  // as the song folder gives it
  std::string sourceFolder;
  int64_t downloadBytes = 0;  // the MP3 file of a download song
  MixedClip clip;
  int songEndMs = 0;
  ConvertedChart chart;
  std::string error;  // empty on success
};

// One song on its way: read and charted, its clip encoded piece by piece (the pieces may be
// encoded side by side, also with other songs' pieces), then written.
struct SongJob {
  ConvertedSong song;
  StemMix mix;
  std::vector<std::string> pieces;  // the encoded clip pieces, in order
};

// Where the MP3 file of a download song goes: <out>/Downloads/<fileName>.mp3, beside the
// packaged content, not in it.
std::string DownloadPath(const std::string& outDir, const SongPlan& song);
constexpr int kDownloadKbps = 128;

// Reads the song folder (song.ini, the stems' headers, notes.mid) and makes the chart; false
// with job.song.error set when something is missing or broken.
bool PrepareSong(const std::string& songsDir, const SongPlan& song, SongJob& job);
// Writes <out>/Resources/Songs/<key>/: the mixed clip <key>.ogg (a download song's MP3 is
// written apart, by WriteMp3 to DownloadPath), Chart.csv, Map.csv, Credits.txt and, when the
// source names one, Licence.txt.
bool FinishSong(SongJob& job, const SongsPlan& plan, const std::string& outDir);
// All three steps on the calling thread.
ConvertedSong ConvertSong(const std::string& songsDir, const SongPlan& song, const SongsPlan& plan,
                          const std::string& outDir);

// The catalogue rows of the converted songs, a settings asset of their own that the song
// catalogue adds to its rows.
std::string CatalogueText(const std::vector<ConvertedSong>& songs);
// Every song's credit and licence, one paragraph a song.
std::string CreditsText(const std::vector<ConvertedSong>& songs, const SongsPlan& plan);

}  // namespace song_convert
