/*
 * Plays pooled effects by list index: the setting's path picks the pool, a copy is taken and
 * placed, and a positive life time hands it to a coroutine that pushes it back under the same
 * path. On waking, the manager publishes itself in a world-local slot and starts a second
 * coroutine that warms the pools. A preload that fails is logged and the remaining effects still
 * load.
 */
#include "run/presentation/effect_mananger.h"

#include "engine/core/fields.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "engine/scene/transform.h"
#include "framework/core/world_local.h"
#include "framework/resources/h_object_pool.h"

ENGINE_REGISTER(EffectMananger);

namespace {
struct EffectManangerInstance {
  engine::Ref<EffectMananger> value;
};
}  // namespace

EffectMananger* EffectMananger::Instance() {
  auto* slot = framework::WorldLocalOrNull<EffectManangerInstance>();
  return slot ? slot->value.get() : nullptr;
}

void EffectMananger::Awake() {
  framework::WorldLocal<EffectManangerInstance>().value = this;
  StartCoroutine(PreloadAll());
}

void EffectMananger::OnDestroy() {
  auto& slot = framework::WorldLocal<EffectManangerInstance>();
  // A manager that woke later may hold the slot by now, so it is cleared only by its holder.
  if (slot.value.get() == this) slot.value = nullptr;
}

bool EffectMananger::PreloadPath(const std::string& path, int count) {
  HObjectPool::PreloadPrefab(path, count);
  HObjectPool* pools = HObjectPool::Instance();
  if (!pools) return false;
  auto it = pools->pools.find(path);
  // Success is read from the pool itself: the path needs an entry with at least `count` idle
  // copies.
  return it != pools->pools.end() && it->second && it->second->idleCount() >= count;
}

// Two effects a frame after the first, so that waking does not stall one frame.
engine::Routine EffectMananger::PreloadAll() {
  co_await engine::NextFrame{};
  for (size_t i = 0; i < effectSettings.size(); ++i) {
    const std::string path = effectSettings[i].EffectPrefabPath;
    bool loaded = false;
    try {
      loaded = PreloadPath(path, kPreloadCopies);
    } catch (const std::exception&) {
      // An exception counts as a failed preload, so one bad path does not end the loop for the
      // others.
      loaded = false;
    }
    if (!loaded) engine::Log::Error("缓存特效出错:" + path, this);
    // Waiting after even indices groups the loads as 0, then 1 and 2, then 3 and 4.
    if (i % 2 == 0) co_await engine::NextFrame{};
  }
}

void EffectMananger::PreloadEffect(int effectType, int count) {
  if (const EffectSetting* setting = GetSetting(effectType))
    HObjectPool::PreloadPrefab(setting->EffectPrefabPath, count);
}

const EffectSetting* EffectMananger::GetSetting(int type) const {
  if (type < 0 || static_cast<size_t>(type) >= effectSettings.size()) return nullptr;
  // This points into `effectSettings`, so it must not be kept across a change to that list.
  return &effectSettings[static_cast<size_t>(type)];
}

engine::GameObject* EffectMananger::PlayEffect(int effectType, engine::Vector3 position,
                                               engine::Vector3 euler, float liveTime) {
  const EffectSetting* setting = GetSetting(effectType);
  if (!setting) return nullptr;
  const std::string path = setting->EffectPrefabPath;
  engine::GameObject* effect = HObjectPool::GetPrefab(path);
  if (!effect) return nullptr;
  effect->transform()->set_position(position);
  effect->transform()->set_localEulerAngles(euler);
  if (liveTime > 0)
    StartCoroutine(ReturnAfter(path, engine::Ref<engine::GameObject>(effect), liveTime));
  return effect;
}

// The path and the reference are taken by value because PlayEffect has returned, and its locals
// are gone, when the wait ends.
engine::Routine EffectMananger::ReturnAfter(std::string path,
                                            engine::Ref<engine::GameObject> effect,
                                            float liveTime) {
  engine::WaitForSeconds wait(liveTime);
  co_await wait;
  // A copy destroyed meanwhile (with a parent it was attached to) has nothing to return.
  if (engine::GameObject* copy = effect.get()) HObjectPool::PushPrefab(path, copy);
}

void EffectMananger::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("effectSettings", effectSettings);
}
