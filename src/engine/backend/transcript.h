#pragma once
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/world_system.h"

namespace engine {

// The readable record of a run: screens shown and hidden, run events, scores, saves.
// Each line is stamped with the frame and the unscaled time.
class Transcript : public WorldSystem {
 public:
  static void Line(const std::string& text);
  // Standard output unless a file is given; tests read Lines().
  static bool OpenFile(const std::string& path);
  static void SetEcho(bool toStdout);
  static const std::vector<std::string>& Lines();

 private:
  std::unique_ptr<std::ofstream> file_;
  bool echo_ = true;
  std::vector<std::string> lines_;
};

}  // namespace engine
