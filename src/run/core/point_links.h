#pragma once
#include <string>

class PointInstance;
struct PointSettingItem;

// What firing a point calls in the parts of the run that are not here: the score board's
// running score and coins, and the player's damage, jumps and invincibility. Each part
// installs its link when it exists (and removes it when it goes); until then the defaults
// below stand in. Per world; main thread only.
namespace point_links {

// The score board. Default: nothing is counted.
class Score {
 public:
  virtual ~Score() = default;
  virtual void ScoreChange(int /*score*/, PointInstance* /*point*/) {}
  virtual void CoinChange(int /*coin*/) {}
};

// The player's movement controller. Default: never invincible, takes no damage, does not
// jump, and a length jump's arc has no height.
class Player {
 public:
  virtual ~Player() = default;
  // Seconds of invincibility left; invincible while above 0.
  virtual float InvincibleTime() const { return 0; }
  virtual void Damage(int /*damge*/, PointSettingItem* /*item*/) {}
  virtual void Jump(float /*jumpForce*/, float /*jumpAnim*/) {}
  virtual void JumpLength(int /*jumpTime*/, float /*jumpForce*/, float /*jumpAnim*/) {}
  // Height above its start of a length jump from `startMs` to `endMs` at song time `timeMs`.
  virtual float GetLengthJumpY(float /*timeMs*/, float /*startMs*/, float /*endMs*/,
                               float /*jumpForce*/, float /*offset*/) const {
    return 0;
  }
};

// The installed links; an installer passes null to go back to the default. The caller keeps
// ownership and must remove its link before it is destroyed.
struct Links {
  static Score& score();
  static void set_score(Score* link);
  static Player& player();
  static void set_player(Player* link);
};

}  // namespace point_links
