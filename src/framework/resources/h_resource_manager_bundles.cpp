// The bundle mode of HResourceManager. This build packs no bundles and keeps the mode off, so
// these paths only run when a test or a tool switches it on; they keep the tables coherent.
#include <algorithm>
#include <cctype>
#include <exception>

#include "framework/core/dbg_manager.h"
#include "framework/resources/h_resource_manager.h"
#include "framework/resources/resource_const.h"
#include "framework/resources/resource_manager_state.h"

namespace {

// The size test must come first: with a shorter text the unsigned subtraction would wrap to a huge
// position.
bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string ToLowerAscii(std::string text) {
  // The cast to unsigned char is needed because `tolower` is undefined for negative values, which
  // a plain char can hold for non-ASCII bytes.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Adds the extension only when it is missing, so a name with or without it leads to the same key
// in the tables.
std::string WithBundleExtension(std::string name) {
  if (!EndsWith(name, ResourceConst::ExtName)) name += ResourceConst::ExtName;
  return name;
}

// An empty part would match at the same place forever, hence the early return. The search goes on
// from the place of the cut and does not look back: removing "ab" from "aabb" leaves "ab".
void RemoveAll(std::string& text, const std::string& part) {
  if (part.empty()) return;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

// Bundles would be read from the app's data folder; no reader for them exists in this build.
std::shared_ptr<AssetBundle> ReadBundleFile(const std::string& file) {
  DbgManager::LogError("Cannot read the asset bundle " + file + ": this build packs no bundles");
  return nullptr;
}

}  // namespace

// These three tables live in the world's state, while `bundles` and `manifest` belong to the
// manager instance.
std::set<std::string>& HResourceManager::loadingBundlesHash() {
  return framework::ResourceManagerState::Get().loadingBundlesHash;
}
std::map<std::string, std::vector<std::string>>& HResourceManager::assetDependencies() {
  return framework::ResourceManagerState::Get().assetDependencies;
}
std::map<std::string, int>& HResourceManager::ReferenceCountDic() {
  return framework::ResourceManagerState::Get().ReferenceCountDic;
}

// Plain assets of a folder share the folder's bundle; each object template has its own.
engine::Object* HResourceManager::LoadTypedFromBundle(const std::string& path, const engine::TypeInfo& kind,
                                                      bool isPrefab, bool cache) {
  // For "ui/icons/star" the bundle name is "resources/ui/icons/star" and the asset name "star".
  // When it is not a prefab, "/star" is cut off and the folder's bundle "resources/ui/icons" is
  // used.
  std::string bundleName = path.rfind("resources/", 0) == 0 ? path : "resources/" + path;
  size_t slash = path.rfind('/');
  std::string assetName = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!isPrefab) RemoveAll(bundleName, "/" + assetName);
  engine::Object* asset = LoadAssetSync(bundleName, assetName, kind, cache);
  if (cache) AddResoucrceCache(path, asset);
  return asset;
}

// Only the bundle name is lowered; the asset name is looked up as given. `cache` decides whether
// the bundle is kept, while caching the asset is left to the caller.
engine::Object* HResourceManager::LoadAssetSync(const std::string& bundleName, const std::string& assetName,
                                                const engine::TypeInfo& kind, bool cache) {
  try {
    std::string name = ToLowerAscii(bundleName);
    std::shared_ptr<AssetBundle> bundle = LoadAssetBundleSync(name, cache);
    if (!bundle) {
      DbgManager::LogError("AssetBundle not found: " + name);
      return nullptr;
    }
    engine::Object* asset = bundle->LoadAsset(assetName, kind);
    if (!asset) DbgManager::LogError("AssetBundle " + name + " has no " + kind.name + " named " + assetName);
    return asset;
  } catch (const std::exception& e) {
    DbgManager::LogError(std::string("加载资源错误:") + e.what() + "\nPath:" + bundleName + "/" + assetName);
  } catch (...) {
    DbgManager::LogError("加载资源错误:unknown error\nPath:" + bundleName + "/" + assetName);
  }
  return nullptr;
}

// Order matters here: a kept bundle is returned first, then the name is marked as loading, then
// its dependencies load, and the bundle itself is read last.
std::shared_ptr<AssetBundle> HResourceManager::LoadAssetBundleSync(std::string name, bool cache) {
  name = WithBundleExtension(std::move(name));
  HResourceManager& self = Instance();
  if (auto it = self.bundles.find(name); it != self.bundles.end()) return it->second;
  auto& loading = loadingBundlesHash();
  if (loading.count(name)) return nullptr;  // asked for again while its dependencies load
  // Marking the name before its dependencies load is what ends a cycle: if A needs B and B needs
  // A, the inner request for A gets null instead of recursing.
  loading.insert(name);
  LoadDependenciesSync(name);
  std::shared_ptr<AssetBundle> bundle = ReadBundleFile(ResourceConst::DataPath() + name);
  if (bundle && cache) self.bundles[name] = bundle;
  // Also reached when the read gave null, so a later call can try the name again.
  loading.erase(name);
  return bundle;
}

// Counts one use of each direct entry in the list per call, then loads them. Without a manifest it
// logs the reason and leaves the tables untouched.
void HResourceManager::LoadDependenciesSync(const std::string& name) {
  HResourceManager& self = Instance();
  if (!self.manifest) {
    if (!inited())
      DbgManager::LogError("未能获取manifest,RecourceManager未初始化");
    else if (!ResourceConst::ResourceBundleMode())
      DbgManager::LogError("未能获取manifest,ResourceConst.RescourceBundleMode未开启");
    else
      DbgManager::LogError("未能获取manifest");
    return;
  }
  auto& recorded = assetDependencies();
  auto it = recorded.find(name);
  // The manifest is asked only the first time; later loads of the same bundle reuse the recorded
  // list.
  if (it == recorded.end()) it = recorded.emplace(name, self.manifest->GetAllDependencies(name)).first;
  auto& counts = ReferenceCountDic();
  for (std::string& dependency : it->second) {
    // The remapped name is written back into the recorded list, so that `Uninstall` later releases
    // the same names that were counted here.
    dependency = self.RemapVariantName(dependency);
    ++counts[dependency];
  }
  std::vector<std::string> toLoad = it->second;  // loading may record further lists
  for (const std::string& dependency : toLoad) LoadAssetBundleSync(dependency, true);
}

// Picks the sibling whose variant stands earliest in `m_Variants`. With {"hd", "sd"} and the
// bundles "ui.sd" and "ui.hd", asking for "ui.sd" ranks them 1 and 0 and gives "ui.hd". A name
// without variants comes back unchanged.
std::string HResourceManager::RemapVariantName(const std::string& name) const {
  if (!manifest) return name;
  const auto& withVariant = manifest->GetAllAssetBundlesWithVariant();
  if (std::find(withVariant.begin(), withVariant.end(), name) == withVariant.end()) return name;
  const std::string base = name.substr(0, name.find('.'));
  const std::string* winner = nullptr;
  size_t bestRank = m_Variants.size();
  for (const std::string& candidate : withVariant) {
    size_t dot = candidate.find('.');
    if (candidate.substr(0, dot) != base || dot == std::string::npos) continue;
    auto rank = std::find(m_Variants.begin(), m_Variants.end(), candidate.substr(dot + 1));
    size_t index = static_cast<size_t>(rank - m_Variants.begin());
    // A variant not listed has a rank equal to the list's size and so can never win; if no sibling
    // is listed, the name asked for is returned.
    if (index < bestRank) {
      bestRank = index;
      winner = &candidate;
    }
  }
  return winner ? *winner : name;
}

void HResourceManager::Uninstall(std::string name, bool unloadAll) {
  name = WithBundleExtension(ToLowerAscii(std::move(name)));
  HResourceManager& self = Instance();
  if (auto it = self.bundles.find(name); it != self.bundles.end()) {
    // This copy keeps the bundle alive after its table entry is gone, until it has been unloaded.
    std::shared_ptr<AssetBundle> bundle = it->second;
    self.bundles.erase(it);
    if (bundle) bundle->Unload(unloadAll);
  }
  auto& recorded = assetDependencies();
  if (auto it = recorded.find(name); it != recorded.end()) {
    // The list is taken out before the recursion, because nested calls change the same table and a
    // cycle must not find this list again. It is released even if the bundle itself was not kept.
    std::vector<std::string> dependencies = std::move(it->second);
    recorded.erase(it);
    for (const std::string& dependency : dependencies) RemoveDependencie(dependency, unloadAll);
  }
}

void HResourceManager::RemoveDependencie(const std::string& name, bool unloadAll) {
  auto& counts = ReferenceCountDic();
  auto it = counts.find(name);
  if (it == counts.end()) return;
  // With a count of 2 the first release leaves 1 and the bundle stays; the next one removes the
  // entry and uninstalls it, which in turn releases its own dependencies.
  if (it->second > 1) {
    --it->second;
    return;
  }
  // Erased before the recursion, since nested releases change this table too.
  counts.erase(it);
  Uninstall(name, unloadAll);
}
