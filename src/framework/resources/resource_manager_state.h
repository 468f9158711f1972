/*
 * Gathers the loader's instance, init flag and bundle records in one per-world object, so one
 * world's loads and counts do not mix with another's.
 */
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/world_local.h"
#include "framework/resources/h_resource_manager.h"

namespace framework {

// The loader's statics, kept per world.
struct ResourceManagerState {
  // Owned here, so the manager dies with this record.
  std::unique_ptr<HResourceManager> instance;
  bool inited = false;
  std::set<std::string> loadingBundlesHash;
  std::map<std::string, std::vector<std::string>> assetDependencies;
  std::map<std::string, int> ReferenceCountDic;

  static ResourceManagerState& Get() { return WorldLocal<ResourceManagerState>(); }
};

}  // namespace framework
