#pragma once
#include <future>
#include <memory>
#include <vector>

#include "engine/net/transfer.h"
#include "engine/scene/world_system.h"

namespace engine {

class WebRequest;
class WebRequestOperation;

// Runs the world's transfers on worker threads and completes them at the start of a frame once
// the worker is done, so results reach the game on the main thread only. Transfers still
// running at shutdown are aborted and waited for.
class WebRequestSystem : public WorldSystem {
 public:
  ~WebRequestSystem() override;
  int Order() const override { return -45; }
  void BeginFrame() override;
  void Shutdown() override;

  void Start(std::shared_ptr<WebRequest> request, std::shared_ptr<WebRequestOperation> operation);
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    std::shared_ptr<WebRequest> request;
    std::shared_ptr<WebRequestOperation> operation;
    std::future<TransferResult> result;
  };
  void AbortAll();
  std::vector<Pending> pending_;
};

}  // namespace engine
