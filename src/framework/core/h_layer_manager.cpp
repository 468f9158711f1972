/*
 * Resolves layer names to indexes through a per-world cache, which Init fills in one pass and
 * GetLayer extends name by name. Masks for name lists bypass that cache.
 */
#include "framework/core/h_layer_manager.h"

#include "engine/scene/layer_mask.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/extension_class.h"
#include "framework/core/world_local.h"

namespace {
struct LayerCacheState {
  std::map<std::string, int> cache;
};
}  // namespace

std::map<std::string, int>& H_LayerManager::layerCache() {
  return framework::WorldLocal<LayerCacheState>().cache;
}

int H_LayerManager::GetLayer(const std::string& layer) {
  auto& cache = layerCache();
  auto it = cache.find(layer);
  if (it != cache.end()) return it->second;
  int index = engine::LayerMask::NameToLayer(layer);
  if (index < 0) DbgManager::LogError("H_LayerManager: no layer named \"" + layer + "\"");
  cache.emplace(layer, index);
  return index;
}

int H_LayerManager::GetLayer(const std::vector<std::string>& layerNames) {
  int mask = 0;
  // Layers 0 and 5 combine as 1 | 32 = 33; an empty list gives 0.
  for (const auto& name : layerNames) mask |= engine::LayerMask::GetMask(name);
  return mask;
}

engine::Routine H_LayerManager::Init() {
  // If two indexes report the same name, the higher one wins.
  for (int i = 0; i < engine::LayerMask::kLayerCount; ++i)
    ExtensionClass::TryAddEx(layerCache(), engine::LayerMask::LayerToName(i), i);
  co_return;
}
