#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"

// A packed bundle of assets. This build ships its assets as loose files and packs no bundles,
// so nothing makes one; the type is the element of the loader's bundle tables.
class AssetBundle {
 public:
  virtual ~AssetBundle() = default;
  virtual engine::Object* LoadAsset(const std::string& assetName, const engine::TypeInfo& kind) = 0;
  virtual void Unload(bool unloadAllLoadedObjects) = 0;
};

// The dependency list of all bundles, as a bundle build would describe it.
struct AssetBundleManifest {
  std::map<std::string, std::vector<std::string>> dependencies;  // bundle -> every bundle it needs
  std::vector<std::string> bundlesWithVariant;                  // "name.variant"

  std::vector<std::string> GetAllDependencies(const std::string& bundle) const {
    auto it = dependencies.find(bundle);
    return it == dependencies.end() ? std::vector<std::string>{} : it->second;
  }
  const std::vector<std::string>& GetAllAssetBundlesWithVariant() const { return bundlesWithVariant; }
};
