#pragma once
#include <string>

class PointInstance;
struct PointSettingItem;

// What firing a point calls in the player: its damage, jumps and invincibility. The player
// installs its link when it exists (and removes it when it goes); until then the default
// below stands in. Per world; main thread only.
namespace point_links {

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

// The installed link; an installer passes null to go back to the default. The caller keeps
// ownership and must remove its link before it is destroyed.
struct Links {
  static Player& player();
  static void set_player(Player* link);
};

}  // namespace point_links
