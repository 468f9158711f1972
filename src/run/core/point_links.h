#pragma once
#include <string>

class PointInstance;

// What firing a point calls in the score board: the running score and coins. The score board
// installs its link when it exists (and removes it when it goes); until then the default below
// stands in. Per world; main thread only.
namespace point_links {

// The score board. Default: nothing is counted.
class Score {
 public:
  virtual ~Score() = default;
  virtual void ScoreChange(int /*score*/, PointInstance* /*point*/) {}
  virtual void CoinChange(int /*coin*/) {}
};

// The installed links; an installer passes null to go back to the default. The caller keeps
// ownership and must remove its link before it is destroyed.
struct Links {
  static Score& score();
  static void set_score(Score* link);
};

}  // namespace point_links
