#include "engine/tween/tween_system.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
constexpr size_t kPoolLimitPerType = 256;
}  // namespace

void TweenSystem::LogError(std::string_view error) { Log::Error(error); }

void TweenSystem::AfterRoutines() {
  TimeState& time = World::Current().time();
  const double scaled = time.deltaTime;
  const double unscaled = time.unscaledDeltaTime;
  // Tweens created by callbacks during the walk wait for the next frame.
  ticking_ = active_;
  for (const TweenPtr& t : ticking_)
    if (t->IsActive() && !t->IsInSequence()) t->Tick(t->ignoreTimeScale() ? unscaled : scaled);
  ticking_.clear();
  Sweep();
}

void TweenSystem::Sweep() {
  std::vector<TweenPtr> recycled;
  std::erase_if(active_, [&recycled](TweenPtr& t) {
    if (t->IsInSequence()) return true;
    if (t->IsActive()) return false;
    // Only the list holds it: nobody can see it being reused.
    if (t->recyclable() && t.use_count() == 1) recycled.push_back(std::move(t));
    return true;
  });
  for (TweenPtr& t : recycled) {
    const Tween& kind = *t;
    auto& slot = pool_[std::type_index(typeid(kind))];
    if (slot.size() >= kPoolLimitPerType) continue;
    t->ResetForReuse();
    t->KillSilently();  // stays dead until Create hands it out again
    slot.push_back(std::move(t));
  }
}

std::vector<TweenPtr> TweenSystem::Live() const {
  std::vector<TweenPtr> out;
  for (const TweenPtr& t : active_)
    if (t->IsActive() && !t->IsInSequence()) out.push_back(t);
  return out;
}

size_t TweenSystem::PooledCount() const {
  size_t n = 0;
  for (auto& [type, list] : pool_) n += list.size();
  return n;
}

void TweenSystem::Clear() {
  std::vector<TweenPtr> all = std::move(active_);
  active_.clear();
  for (const TweenPtr& t : all) t->KillSilently();
  pool_.clear();
  defaults = TweenDefaults{};
}

void TweenSystem::Shutdown() {
  // The world's objects are about to go: no tween may touch them from here on.
  std::vector<TweenPtr> all = std::move(active_);
  active_.clear();
  for (const TweenPtr& t : all) t->KillSilently();
  pool_.clear();
}

}  // namespace engine
