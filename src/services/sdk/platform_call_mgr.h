#pragma once
#include <memory>

#include "services/sdk/platform_call.h"

// The platform bridge: made on first use in a world, with the platform call of the running
// platform chosen then and kept.
class PlatformCallMgr {
 public:
  static PlatformCallMgr& Instance();
  IPlatformCall& PlatformCall() { return *platformCall_; }

 private:
  std::unique_ptr<IPlatformCall> platformCall_;
};
