#pragma once
#include <cstddef>
#include <string>

#include "engine/input/input_script.h"
#include "engine/scene/world_system.h"

namespace engine {

// Feeds a script's events to the input system on the unscaled clock: an event at time t is
// seen in the first frame whose unscaled time has reached t (counted from Play).
class InputScriptPlayer : public WorldSystem {
 public:
  int Order() const override { return -110; }  // before the input system samples
  void BeginFrame() override;

  void Play(InputScript script);
  void Stop();
  bool isPlaying() const { return next_ < script_.entries().size(); }
  size_t remaining() const { return script_.entries().size() - next_; }

 private:
  InputScript script_;
  size_t next_ = 0;
  double startTime_ = 0;
};

// Loads a script file and plays it in the current world (the game's --input); false with
// `error` set when the file is missing or malformed.
bool PlayInputScriptFile(const std::string& path, std::string& error);

}  // namespace engine
