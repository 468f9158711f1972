#pragma once
#include <optional>

// What the map asks of the finish lines. The finish-line manager installs its link when it
// exists (and removes it when it goes); until then the default stands in. Per world; main
// thread only.
namespace map_links {

// The finish-line manager. Default: none installed, no current finish line.
class Finishline {
 public:
  virtual ~Finishline() = default;
  // `finishlineAddTime` (ms) of the current finish line; none while no finish line is current.
  virtual std::optional<int> CurrentFinishlineAddTime() const { return std::nullopt; }
};

// The installed link; null goes back to the default. The caller keeps ownership and must
// remove its link before it is destroyed.
struct Links {
  static Finishline& finishline();
  static void set_finishline(Finishline* link);
};

}  // namespace map_links
