#pragma once
#include <atomic>
#include <memory>
#include <mutex>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

// Firebase's readiness. The dependency check may answer on a worker thread; the answer only
// writes `firebaseStatus`, which the report queue reads on the main thread each frame.
class FirebaseSDKMgr : public engine::Behaviour {
  ENGINE_OBJECT(FirebaseSDKMgr, engine::Behaviour)

  enum class FirebaseStatus : int { INIT = 0, READY = 1, FAILED = 2 };

  // The last one that woke in this world; null before any or once it is gone.
  static FirebaseSDKMgr* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  virtual void InitializeFirebase();

  bool IsReady() const { return firebaseStatus.load() == FirebaseStatus::READY; }

  std::atomic<FirebaseStatus> firebaseStatus{FirebaseStatus::INIT};

 private:
  // Shared with the check's continuation, which may outlive this component.
  struct Owner {
    std::mutex lock;
    FirebaseSDKMgr* mgr = nullptr;
  };
  engine::Routine StartFirebase();

  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
};
