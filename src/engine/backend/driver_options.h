#pragma once
#include <string>

namespace engine {

// Command line of the game executable.
struct DriverOptions {
  int frames = -1;           // stop after this many frames (-1: no limit)
  double seconds = -1;       // or after this much unscaled time
  double step = 1.0 / 60.0;  // seconds per headless frame
  std::string dataDir;       // persistent data folder
  std::string assetsDir;     // content pack folder
  int seed = 0;
  std::string wallClockStart;  // "yyyy-MM-dd HH:mm:ss" UTC
  int utcOffsetMinutes = 0;
  std::string transcriptPath;  // default: standard output
  std::string inputScript;     // JSON script of timed input
  std::string scene;           // first scene to load (default: the game's own)
  bool window = false;
  bool autoPlay = false;  // the game plays itself where it offers that
  bool help = false;
};

// False with `error` set on a malformed command line (an unknown option, a missing or empty
// value, a number out of range).
bool ParseDriverArgs(int argc, const char* const* argv, DriverOptions& out, std::string& error);
std::string DriverUsage();

}  // namespace engine
