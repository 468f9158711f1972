// The ad SDK stand-in's script, read from the "ads" object of the game's input script.
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/platform/ad_mediation_sdk.h"

namespace engine {
namespace {

// Compares against AdFormatName, so the script and the recorded call names share one spelling.
// Matching is exact, and an unknown name gives nullopt.
std::optional<AdFormat> FormatNamed(const std::string& name) {
  for (AdFormat f :
       {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner, AdFormat::AppOpen})
    if (name == AdFormatName(f)) return f;
  return std::nullopt;
}

// A whole number that fits an int: the library's own conversion of 1e300 would be undefined.
std::optional<int> WholeInt(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  const double value = j.get<double>();
  // The range test is negated as a whole so that a NaN fails it too. 204.0 passes as 204, while
  // 1.5 and 1e300 are refused before the cast.
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) ||
      value != std::floor(value))
    return std::nullopt;
  return static_cast<int>(value);
}

// Reads an optional key: a missing one returns true and leaves `out` as it was, so the defaults of
// the outcome structs stand. False means the key is present with an unusable value, and `error`
// then names it.
template <class T>
bool Read(const nlohmann::json& object, const char* key, T& out, std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  // Ints take the checked path through WholeInt; the other types rely on the JSON library throwing
  // on a type mismatch.
  if constexpr (std::is_same_v<T, int>) {
    if (std::optional<int> whole = WholeInt(*it)) {
      out = *whole;
      return true;
    }
  } else {
    try {
      out = it->get<T>();
      return true;
    } catch (const nlohmann::json::exception&) {
    }
  }
  error = std::string("bad value for \"") + key + "\"";
  return false;
}

bool ReadLoad(const nlohmann::json& j, AdLoadOutcome& out, std::string& error) {
  if (!j.is_object()) return (error = "a load outcome must be an object"), false;
  // The && chain stops at the first bad field, so `error` describes that one. The fields before it
  // are already written to `out`, which the caller then drops.
  return Read(j, "fill", out.fill, error) && Read(j, "delay", out.delay, error) &&
         Read(j, "code", out.code, error) && Read(j, "message", out.message, error);
}

bool ReadShow(const nlohmann::json& j, AdShowOutcome& out, std::string& error) {
  if (!j.is_object()) return (error = "a show outcome must be an object"), false;
  // A show without a "kind" counts as complete.
  std::string kind = "complete";
  if (!Read(j, "kind", kind, error)) return false;
  if (kind == "complete") {
    out.kind = AdShowOutcome::Kind::Complete;
  } else if (kind == "skip") {
    out.kind = AdShowOutcome::Kind::Skip;
  } else if (kind == "display_fail") {
    out.kind = AdShowOutcome::Kind::DisplayFail;
  } else {
    return (error = "unknown show kind \"" + kind + "\""), false;
  }
  return Read(j, "display_after", out.displayAfter, error) && Read(j, "click", out.click, error) &&
         Read(j, "reward_after", out.rewardAfter, error) &&
         Read(j, "close_after", out.closeAfter, error) && Read(j, "revenue", out.revenue, error) &&
         Read(j, "code", out.code, error) && Read(j, "message", out.message, error);
}

// Holds everything a script asks for until all of it has been read, which is what lets ApplyScript
// reject a script without changing the SDK.
struct Parsed {
  // Negative means no delay was given, so a script with a negative "init_delay" also leaves the
  // current delay alone.
  double initDelay = -1;
  std::vector<std::pair<AdFormat, AdLoadOutcome>> defaultLoads, queuedLoads;
  std::vector<std::pair<AdFormat, AdShowOutcome>> defaultShows, queuedShows;
};

// Each key of `section` names a format; `one` reads a value.
template <class F>
bool ForFormats(const nlohmann::json& script, const char* section, F&& one, std::string& error) {
  // A section may be absent. In a present one, the first unknown format or rejected value ends the
  // walk; `one` is expected to have set `error` itself.
  auto it = script.find(section);
  if (it == script.end()) return true;
  if (!it->is_object())
    return (error = std::string("\"") + section + "\" must be an object"), false;
  for (const auto& [name, value] : it->items()) {
    std::optional<AdFormat> format = FormatNamed(name);
    if (!format) return (error = "unknown ad format \"" + name + "\""), false;
    if (!one(*format, value)) return false;
  }
  return true;
}

}  // namespace

// Works in two passes: the first parses every section into `p` and may fail, the second only
// applies. Keep any new check in the first pass, or a bad script could take effect halfway.
bool AdMediationSdk::ApplyScript(const nlohmann::json& script, std::string& error) {
  if (!script.is_object()) return (error = "the ads script must be an object"), false;
  Parsed p;
  if (!Read(script, "init_delay", p.initDelay, error)) return false;
  auto loads = [&](auto& list) {
    return [&](AdFormat f, const nlohmann::json& v) {
      // Starts from the struct's defaults, not from the format's current default, so {"fill":
      // false} under "load" also resets the delay to 0.5.
      AdLoadOutcome o;
      if (!ReadLoad(v, o, error)) return false;
      list.emplace_back(f, o);
      return true;
    };
  };
  auto shows = [&](auto& list) {
    return [&](AdFormat f, const nlohmann::json& v) {
      AdShowOutcome o;
      if (!ReadShow(v, o, error)) return false;
      list.emplace_back(f, o);
      return true;
    };
  };
  // Wraps a single-value reader so that it runs over an array, keeping the order. `inner` is
  // captured by value because it is a parameter that is gone by the time the returned lambda runs.
  auto queued = [&](auto inner) {
    return [&error, inner](AdFormat f, const nlohmann::json& v) {
      if (!v.is_array()) return (error = "a queue must be an array"), false;
      for (const auto& e : v)
        if (!inner(f, e)) return false;
      return true;
    };
  };
  if (!ForFormats(script, "load", loads(p.defaultLoads), error) ||
      !ForFormats(script, "show", shows(p.defaultShows), error) ||
      !ForFormats(script, "queue_load", queued(loads(p.queuedLoads)), error) ||
      !ForFormats(script, "queue_show", queued(shows(p.queuedShows)), error))
    return false;
  if (p.initDelay >= 0) SetInitDelay(p.initDelay);
  for (auto& [f, o] : p.defaultLoads) SetDefaultLoad(f, o);
  for (auto& [f, o] : p.defaultShows) SetDefaultShow(f, o);
  // Queued outcomes are added behind those already waiting, whereas the defaults above replace the
  // earlier ones.
  for (auto& [f, o] : p.queuedLoads) QueueLoad(f, o);
  for (auto& [f, o] : p.queuedShows) QueueShow(f, o);
  return true;
}

}  // namespace engine
