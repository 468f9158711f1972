// song_convert: turns the free song packages' folders into the game's packaged songs.
//   song_convert --songs DIR --plan FILE --out DIR
// writes DIR/Resources/Songs/... (clips, charts, maps, credits, the catalogue rows) and the
// download-only songs' MP3 files to DIR/Downloads, and prints
// how long the conversion took (with --verbose 1, what each song became).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/song_convert/mp3_writer.h"
#include "tools/song_convert/song_pack.h"
#include "tools/song_convert/song_plan.h"

namespace fs = std::filesystem;
using namespace song_convert;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: song_convert --songs DIR --plan FILE --out DIR [--jobs N] [--verbose 1]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string songsDir, planPath, outDir;
  bool verbose = false;  // a line for each song
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--songs")
      songsDir = argv[i + 1];
    else if (flag == "--plan")
      planPath = argv[i + 1];
    else if (flag == "--out")
      outDir = argv[i + 1];
    else if (flag == "--verbose")
      verbose = std::string(argv[i + 1]) != "0";
    else if (flag == "--jobs")
      threads = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
    else
      return Usage();
  }
  if (songsDir.empty() || planPath.empty() || outDir.empty() || argc % 2 == 0) return Usage();

  std::string error;
  const std::optional<SongsPlan> plan = ReadSongsPlan(planPath, error);
  if (!plan) {
    std::fprintf(stderr, "song_convert: %s\n", error.c_str());
    return 1;
  }
  const auto started = std::chrono::steady_clock::now();
  const fs::path resources = fs::path(outDir) / "Resources";
  std::error_code ec;
  fs::remove_all(resources / "Songs", ec);
  fs::remove_all(fs::path(outDir) / "Downloads", ec);
  fs::create_directories(resources / "Songs", ec);

  // Read and chart every song, then encode all clip pieces of all songs side by side.
  std::vector<SongJob> jobs(plan->songs.size());
  struct Piece {
    size_t song;
    int index;  // -1: the whole MP3 of a download song
  };
  std::vector<Piece> pieces;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (!PrepareSong(songsDir, plan->songs[i], jobs[i])) continue;
    if (plan->songs[i].download) {
      fs::create_directories(fs::path(DownloadPath(outDir, plan->songs[i])).parent_path(), ec);
      pieces.insert(pieces.begin(), {i, -1});  // the longest job starts first
    }
    for (size_t p = 0; p < jobs[i].pieces.size(); ++p) pieces.push_back({i, static_cast<int>(p)});
  }
  std::vector<std::string> errors(pieces.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned j = 0; j < std::min<size_t>(threads, pieces.size()); ++j)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < pieces.size();) {
        SongJob& job = jobs[pieces[i].song];
        if (pieces[i].index < 0)
          WriteMp3(job.mix, DownloadPath(outDir, job.song.plan), kDownloadKbps, errors[i]);
        else
          job.mix.EncodePiece(pieces[i].index, plan->quality,
                              job.pieces[static_cast<size_t>(pieces[i].index)], errors[i]);
      }
    });
  for (std::thread& w : workers) w.join();
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!errors[i].empty() && jobs[pieces[i].song].song.error.empty())
      jobs[pieces[i].song].song.error = errors[i];
  std::vector<ConvertedSong> done;
  for (SongJob& job : jobs) {
    if (job.song.error.empty()) FinishSong(job, *plan, outDir);
    done.push_back(job.song);
  }

  int failed = 0;
  for (const ConvertedSong& s : done) {
    if (!s.error.empty()) {
      std::fprintf(stderr, "song_convert: %s: %s\n", s.plan.key.c_str(), s.error.c_str());
      ++failed;
      continue;
    }
    if (verbose)
      std::printf("song_convert: %-24s %-6s %6.1f s  %4d notes %3d coins %2d jumps %3d damage\n",
                  s.name.c_str(), std::string(DifficultyName(s.plan.difficulty)).c_str(),
                  s.songEndMs / 1000.0, s.chart.chords, s.chart.coins, s.chart.jumps,
                  s.chart.damages);
  }
  if (failed) return 1;
  // The catalogue rows go last: the build takes their file as the sign of a whole conversion.
  std::ofstream credits(resources / "Songs" / "Credits.txt", std::ios::binary);
  credits << CreditsText(done, *plan);
  std::ofstream rows(resources / "Songs" / "SongItemGroup.asset", std::ios::binary);
  rows << CatalogueText(done);
  rows.close();
  credits.close();
  if (!rows || !credits) {
    std::fprintf(stderr, "song_convert: cannot write the catalogue rows into %s\n",
                 (resources / "Songs").c_str());
    fs::remove(resources / "Songs" / "SongItemGroup.asset", ec);
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("song_convert: %zu songs in %.2f s\n", done.size(), seconds);
  return 0;
}
