#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// Timed input for headless runs, read from JSON:
//   {"events": [{"time": 1.5, "type": "touch", "phase": "began", "finger": 0, "x": 540, "y": 960},
//               {"time": 2.0, "type": "key", "key": "Space", "down": true}, ...]}
// An optional "ads" object scripts the ad SDK stand-in (engine/platform/ad_mediation_sdk.h).
// Types: "touch" (phase began|moved|ended|canceled, finger, x, y; x and y optional to end),
// "tap" (finger, x, y: began, ended a frame later), "key" (key, down), "mouse" (optional x, y
// to move; optional button with down), "scroll" (x, y). Times are unscaled seconds from the
// moment the script starts playing.
class InputScript {
 public:
  struct Entry {
    double time = 0;
    InputEvent event;
  };

  // Null with `error` naming the event and what is wrong.
  static std::optional<InputScript> Parse(std::string_view json, std::string& error);
  static std::optional<InputScript> LoadFile(const std::string& path, std::string& error);

  // In time order (events of equal time keep their order in the file).
  const std::vector<Entry>& entries() const { return entries_; }
  double duration() const { return entries_.empty() ? 0.0 : entries_.back().time; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
