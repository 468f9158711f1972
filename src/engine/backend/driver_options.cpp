#include "engine/backend/driver_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {
// The end pointer must reach the end of the text, so "12x" fails, and so do an empty text and a
// number too large for int. A leading plus or space is refused as well.
bool ToInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// Finite numbers only: "nan" and "inf" would turn into undefined frame counts.
bool ToDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so comparing `end` catches trailing text
  // such as "1.5s". A number too large comes back as infinity and fails the last test.
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}
}  // namespace

// The names, ranges and defaults are written out by hand, so a change to an option in
// ParseDriverArgs or DriverOptions has to be repeated here.
std::string DriverUsage() {
  return "usage: game [OPTION]...\n"
         "Plays Music Runner: headless on a virtual clock by default, or in a window.\n"
         "\n"
         "  --frames N          stop after N frames (default 900 when neither --frames nor\n"
         "                      --seconds is given; a window runs until closed)\n"
         "  --seconds S         stop after S seconds of game time (unscaled; with --frames,\n"
         "                      whichever comes first)\n"
         "  --step S            seconds of game time per headless frame, in (0, 1]\n"
         "                      (default 1/60 s)\n"
         "  --data-dir DIR      the saves, preferences and journals (default $MR_DATA_DIR,\n"
         "                      else $XDG_DATA_HOME/music_runner, else\n"
         "                      ~/.local/share/music_runner); made when missing, must be\n"
         "                      writable\n"
         "  --assets DIR        the content pack, a folder with Resources/ and Scenes/\n"
         "                      (default $MR_ASSETS_DIR, else the checkout's assets/)\n"
         "  --scene NAME        the first scene to load (default Boot, the game's start-up)\n"
         "  --seed N            seed of the game's random numbers (default 0)\n"
         "  --wall-clock \"yyyy-MM-dd HH:mm:ss\"\n"
         "                      UTC start of the wall clock (default the machine's clock)\n"
         "  --utc-offset MIN    the local time's offset from UTC in minutes, in\n"
         "                      [-1440, 1440] (default 0)\n"
         "  --transcript FILE   write the transcript (what a player would see) to FILE\n"
         "                      instead of standard output; the log stays on standard error\n"
         "  --input FILE        play a JSON script of timed touches, taps, keys and mouse\n"
         "                      events, with an optional \"ads\" object that scripts the ad\n"
         "                      stand-in (format: README.md, \"Input scripts\")\n"
         "  --auto-play         the game plays itself: the auto-player steers the run and\n"
         "                      the player's taps go through the input layer; it quits once\n"
         "                      back in the lobby after a result\n"
         "  --window            an SDL2 window on the real clock instead of the headless run\n"
         "  -h, --help          this text\n"
         "\n"
         "Exit status: 0 when the run ended, 1 when the first scene did not load cleanly,\n"
         "2 for a bad command line or a data or content folder that cannot be used (also\n"
         "--window without a display).\n";
}

// Values go straight into `o`: options before a mistake stay set when this returns false, a
// repeated option keeps its last value, and those not given keep what the caller put there.
bool ParseDriverArgs(int argc, const char* const* argv, DriverOptions& o, std::string& error) {
  // Must start empty: the numeric options below test it to tell a missing value, which has set its
  // own message, from a malformed one.
  error.clear();
  // The first argument is the program's name.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An empty value would silently fall back to the default.
    auto value = [&](std::string& out) {
      // The next argument is taken even when it starts with a dash, so "--utc-offset -60" and
      // "--seed -5" work.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = a + " needs a value";
        return false;
      }
      // Moves the loop's own index, so the value is not looked at again as an option.
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a later mistake still makes the command line fail.
      o.help = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--auto-play") {
      o.autoPlay = true;
    } else if (a == "--frames") {
      // The tests run in order, so the range is checked only on a number that was read. "--frames
      // -1" is refused although -1 stands for no limit in the options: that is had only by leaving
      // the option out.
      if (!value(v) || !ToInt(v, o.frames) || o.frames < 0)
        return error.empty() ? (error = "--frames takes a whole number", false) : false;
    } else if (a == "--seconds") {
      // Zero is allowed and means no game time at all, unlike the default of -1, which sets no
      // limit.
      if (!value(v) || !ToDouble(v, o.seconds) || o.seconds < 0)
        return error.empty() ? (error = "--seconds takes a number", false) : false;
    } else if (a == "--step") {
      // Zero must be refused because the headless run divides the seconds by the step.
      if (!value(v) || !ToDouble(v, o.step) || o.step <= 0 || o.step > 1)
        return error.empty() ? (error = "--step takes a number of seconds in (0, 1]", false)
                             : false;
    } else if (a == "--seed") {
      if (!value(v) || !ToInt(v, o.seed))
        return error.empty() ? (error = "--seed takes a whole number", false) : false;
    } else if (a == "--utc-offset") {
      if (!value(v) || !ToInt(v, o.utcOffsetMinutes) || o.utcOffsetMinutes < -1440 ||
          o.utcOffsetMinutes > 1440)
        return error.empty() ? (error = "--utc-offset takes minutes in [-1440, 1440]", false)
                             : false;
    } else if (a == "--data-dir") {
      // Text options are stored as given; whether a path or scene can be used is not checked here.
      if (!value(o.dataDir)) return false;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return false;
    } else if (a == "--wall-clock") {
      if (!value(o.wallClockStart)) return false;
    } else if (a == "--transcript") {
      if (!value(o.transcriptPath)) return false;
    } else if (a == "--input") {
      if (!value(o.inputScript)) return false;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a.rfind("-", 0) == 0) {
      // Values were consumed with their options, so what arrives here stands where an option
      // should. "--frames=10" also ends here, since names must match whole.
      error = "unknown option " + a + " (game --help lists them)";
      return false;
    } else {
      error = "unexpected argument " + a + " (game --help lists the options)";
      return false;
    }
  }
  return true;
}

}  // namespace engine
