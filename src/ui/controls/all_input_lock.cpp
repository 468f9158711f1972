/*
 * Forwards lock and unlock requests to the pair of actions stored for the current world, and does
 * nothing while no full pair is stored.
 */
#include "ui/controls/all_input_lock.h"

#include "framework/core/world_local.h"

namespace {
struct Installed {
  H_Action<> lock;
  H_Action<> unlock;
};
Installed& Current() { return framework::WorldLocal<Installed>(); }
}  // namespace

void AllInputLock::Install(H_Action<> lockAllInput, H_Action<> unLockAllInput) {
  Current() = Installed{std::move(lockAllInput), std::move(unLockAllInput)};
}
void AllInputLock::Uninstall() { Current() = Installed{}; }
bool AllInputLock::Exists() {
  const Installed& now = Current();
  // Half a pair counts as none, so input is never locked without a way to unlock it.
  return static_cast<bool>(now.lock) && static_cast<bool>(now.unlock);
}
void AllInputLock::LockAllInput() {
  if (Exists()) Current().lock();
}
void AllInputLock::UnLockAllInput() {
  if (Exists()) Current().unlock();
}
