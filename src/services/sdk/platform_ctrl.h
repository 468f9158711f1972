#pragma once
#include <memory>

#include "services/sdk/zelk_sdk_base.h"

// The game-side platform start that the SDK controller runs once.
class PlatformCtrl {
 public:
  void CheckPlatform();

 private:
  std::unique_ptr<ZelkSdkBase> sdk_;
};
