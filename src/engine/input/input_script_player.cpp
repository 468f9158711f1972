#include "engine/input/input_script_player.h"

#include <nlohmann/json.hpp>

#include "engine/app/file_io.h"
#include "engine/input/input_system.h"
#include "engine/platform/ad_mediation_sdk.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
// Frame times are sums of steps; an event exactly on a frame boundary belongs to that frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void InputScriptPlayer::Play(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
  startTime_ = World::Current().time().unscaledTime;
}

void InputScriptPlayer::Stop() { next_ = script_.entries().size(); }

void InputScriptPlayer::BeginFrame() {
  if (!isPlaying()) return;
  const double elapsed = World::Current().time().unscaledTime - startTime_;
  InputSystem& input = World::Current().System<InputSystem>();
  const auto& entries = script_.entries();
  while (next_ < entries.size() && entries[next_].time <= elapsed + kTimeSlack)
    input.Post(entries[next_++].event);
}

bool PlayInputScriptFile(const std::string& path, std::string& error) {
  auto script = InputScript::LoadFile(path, error);
  if (!script) return false;
  // The script's "ads" object decides how the ad SDK stand-in's loads and shows end.
  if (auto text = ReadWholeFile(path)) {
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_object() && doc.contains("ads")) {
      std::string adsError;
      if (!AdMediationSdk::ApplyScript(doc["ads"], adsError)) {
        error = "ads: " + adsError;
        return false;
      }
    }
  }
  World::Current().System<InputScriptPlayer>().Play(std::move(*script));
  return true;
}

}  // namespace engine
