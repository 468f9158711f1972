/*
 * Builds the bridge lazily in a world-local slot, so later calls in the same world return the same
 * object.
 */
#include "services/sdk/platform_call_mgr.h"

#include "engine/app/application.h"
#include "framework/core/world_local.h"

namespace {
struct Slot {
  std::unique_ptr<PlatformCallMgr> instance;
};
}  // namespace

PlatformCallMgr& PlatformCallMgr::Instance() {
  auto& slot = framework::WorldLocal<Slot>();
  if (!slot.instance) {
    auto mgr = std::make_unique<PlatformCallMgr>();
    switch (engine::Application::platform()) {
      case engine::RuntimePlatform::Android: mgr->platformCall_ = std::make_unique<PlatformCallAND>(); break;
      case engine::RuntimePlatform::IPhonePlayer: mgr->platformCall_ = std::make_unique<PlatformCalliOS>(); break;
      // Every platform other than Android and iOS gets the editor call, whose country code is
      // "Error".
      default: mgr->platformCall_ = std::make_unique<PlatformCallEditor>(); break;
    }
    // Stored only after its platform call is set, because PlatformCall dereferences that pointer
    // without a check.
    slot.instance = std::move(mgr);
  }
  return *slot.instance;
}
