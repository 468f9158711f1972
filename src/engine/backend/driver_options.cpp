#include "engine/backend/driver_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {
bool ToInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// Finite numbers only: "nan" and "inf" would turn into undefined frame counts.
bool ToDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}
}  // namespace

std::string DriverUsage() {
  return "usage: game [--frames N] [--seconds S] [--step S] [--data-dir DIR] [--assets DIR]\n"
         "            [--seed N] [--wall-clock \"yyyy-MM-dd HH:mm:ss\"] [--utc-offset MIN]\n"
         "            [--transcript FILE] [--input FILE] [--scene NAME] [--window] [--auto-play]\n";
}

bool ParseDriverArgs(int argc, const char* const* argv, DriverOptions& o, std::string& error) {
  error.clear();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--auto-play") {
      o.autoPlay = true;
    } else if (a == "--frames") {
      if (!value(v) || !ToInt(v, o.frames) || o.frames < 0)
        return error.empty() ? (error = "--frames takes a whole number", false) : false;
    } else if (a == "--seconds") {
      if (!value(v) || !ToDouble(v, o.seconds) || o.seconds < 0)
        return error.empty() ? (error = "--seconds takes a number", false) : false;
    } else if (a == "--step") {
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
    } else if (a.rfind("--", 0) == 0 && i + 1 < argc) {
      o.extra.push_back(a);
      o.extra.push_back(argv[++i]);
    } else {
      error = "unknown argument: " + a;
      return false;
    }
  }
  return true;
}

}  // namespace engine
