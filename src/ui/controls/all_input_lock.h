#pragma once
#include "framework/core/h_action.h"

// Where a delayed click locks and unlocks all UI input. The UI root installs its lock here;
// while nobody has, a delayed click locks nothing. One per world.
class AllInputLock {
 public:
  static void Install(H_Action<> lockAllInput, H_Action<> unLockAllInput);
  static void Uninstall();
  // False when no lock is installed (the root does not exist).
  static bool Exists();
  static void LockAllInput();
  static void UnLockAllInput();
};
