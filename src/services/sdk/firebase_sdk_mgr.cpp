/*
 * Runs the dependency check once the component starts and turns its answer into READY or FAILED.
 * Awake publishes the component both to the world's slot and to the shared Owner record; the
 * check's continuation reaches it only through that record. OnDestroy clears the pointer under the
 * same lock, so a late answer finds null and writes nothing.
 */
#include "services/sdk/firebase_sdk_mgr.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "framework/core/world_local.h"
#include "services/sdk/firebase_platform.h"

ENGINE_REGISTER(FirebaseSDKMgr);

namespace {
struct Current {
  engine::Ref<FirebaseSDKMgr> instance;
};
}  // namespace

FirebaseSDKMgr* FirebaseSDKMgr::Instance() {
  Current* current = framework::WorldLocalOrNull<Current>();
  return current ? current->instance.get() : nullptr;
}

void FirebaseSDKMgr::Awake() {
  framework::WorldLocal<Current>().instance = this;
  std::lock_guard<std::mutex> hold(owner_->lock);
  owner_->mgr = this;
}

void FirebaseSDKMgr::Start() { StartCoroutine(StartFirebase()); }

void FirebaseSDKMgr::OnDestroy() {
  std::lock_guard<std::mutex> hold(owner_->lock);
  owner_->mgr = nullptr;
}

// May run on the thread that answers the check, with the owner's lock held, so an override must
// not take that lock again or wait for the main thread.
void FirebaseSDKMgr::InitializeFirebase() { firebaseStatus.store(FirebaseStatus::READY); }

engine::Routine FirebaseSDKMgr::StartFirebase() {
  IFirebasePlatform& platform = FirebasePlatform::Get();
  platform.SetLogLevel(FirebaseLogLevel::Error);
  co_await engine::NextFrame{};
  // The lambda captures this shared pointer rather than the component, which keeps the lock and
  // the pointer it guards alive after the component is gone.
  std::shared_ptr<Owner> owner = owner_;
  IFirebasePlatform* app = &FirebasePlatform::Get();
  app->CheckAndFixDependenciesAsync([owner, app](FirebaseDependencyStatus status) {
    // Held until the status is written, so OnDestroy on another thread waits and the component
    // cannot vanish halfway.
    std::lock_guard<std::mutex> hold(owner->lock);
    if (!owner->mgr) return;  // the component went away before the answer
    if (status == FirebaseDependencyStatus::Available) {
      app->DefaultAppName();
      owner->mgr->InitializeFirebase();
    } else {
      owner->mgr->firebaseStatus.store(FirebaseStatus::FAILED);
      engine::Log::Error("Could not resolve all Firebase dependencies: " +
                         engine::EnumNameOf(engine::EnumNames<FirebaseDependencyStatus>(),
                                            static_cast<int>(status)));
    }
  });
}
