#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "framework/core/h_action.h"
#include "framework/resources/asset_bundle.h"
#include "framework/resources/load_finish_callback.h"

// Loads packaged assets by resource path, at once or by a routine with a completion callback,
// and keeps a path-keyed cache of what it loaded, so that templates used again and again are
// read once. The cache compares paths exactly and holds a handle per path: an entry whose
// object was destroyed counts as absent. Failures are logged through DbgManager and give null
// (or a routine that ends without calling back); nothing is raised.
//
// The bundle mode (ResourceConst::ResourceBundleMode) is off in this build and nothing turns it
// on; its tables stay empty, so the bundle operations find nothing and do nothing.
class HResourceManager {
 public:
  // The instance of the current world, made on first access (which sets `inited` to false).
  static HResourceManager& Instance();
  // Read only by a log text of the bundle mode.
  static bool& inited();

  // Cached T under `path`, else loaded from the packaged resources by `path` with one leading
  // "Resources/" or "resources/" segment stripped, and cached under the stripped path when
  // `cache` is set. Null after logging "Reasources Load Faild:" + stripped path.
  template <class T>
  static T* GetResoucresSync(const std::string& path, bool isPrefab = true, bool cache = true) {
    return dynamic_cast<T*>(LoadTyped(path, T::StaticType(), isPrefab, cache));
  }
  // Untyped: the cached scene object under `path`, else any asset at the unchanged path,
  // cached under it when `cache` is set.
  static engine::Object* GetResoucresSync(const std::string& path, bool isPrefab = true, bool cache = true);

  // A routine, not started, that loads the T at the unchanged path over frames and hands it
  // to `callBack`. A missing asset is logged and the routine ends without calling back.
  template <class T>
  static engine::Routine GetResoucresAsync(std::string path, LoadFinishCallBack<T> callBack = nullptr,
                                           bool isPrefab = true, bool cache = true) {
    (void)isPrefab;
    H_Action<engine::Object*> untyped;
    if (callBack) untyped = [callBack](engine::Object* asset) { callBack(dynamic_cast<T*>(asset)); };
    return LoadAsyncRoutine(std::move(path), &T::StaticType(), std::move(untyped), cache);
  }

  // The cached object if present, alive and a T; else null.
  template <class T>
  static T* GetRserouceCache(const std::string& path) {
    return dynamic_cast<T*>(FindCached(path, T::StaticType()));
  }
  // Add or replace; a null object is ignored.
  static void AddResoucrceCache(const std::string& path, engine::Object* obj);
  static void RemoveRserouceCache(const std::string& path);
  void ClearCache();
  // Loads the T at `path` into the cache on the routine host and waits for it; a path already
  // cached is not loaded again.
  template <class T>
  engine::Routine ReloadRescourceCache(std::string path) {
    return ReloadRoutine(std::move(path), &T::StaticType());
  }
  // Asks the engine to unload every asset nothing in a loaded scene refers to.
  static void Unload();

  // Bundle mode.
  template <class T>
  static T* LoadAssetSync(const std::string& bundleName, const std::string& assetName, bool cache = true) {
    return dynamic_cast<T*>(LoadAssetSync(bundleName, assetName, T::StaticType(), cache));
  }
  static engine::Object* LoadAssetSync(const std::string& bundleName, const std::string& assetName,
                                       const engine::TypeInfo& kind, bool cache = true);
  static std::shared_ptr<AssetBundle> LoadAssetBundleSync(std::string name, bool cache = true);
  static void LoadDependenciesSync(const std::string& name);
  std::string RemapVariantName(const std::string& name) const;
  // Unloads a loaded bundle and releases its dependencies; a name never loaded does nothing.
  static void Uninstall(std::string name, bool unloadAll);
  static void RemoveDependencie(const std::string& name, bool unloadAll);

  // Bundles loaded right now, recorded dependency lists, and how many loaded bundles need each.
  static std::set<std::string>& loadingBundlesHash();
  static std::map<std::string, std::vector<std::string>>& assetDependencies();
  static std::map<std::string, int>& ReferenceCountDic();

  std::vector<std::string> m_Variants;  // bundle variants in order of preference
  std::shared_ptr<AssetBundleManifest> manifest;
  std::shared_ptr<AssetBundle> shared;
  std::shared_ptr<AssetBundle> assetbundle;
  std::map<std::string, std::shared_ptr<AssetBundle>> bundles;
  std::vector<std::string> loadingAssetBundle;
  std::map<std::string, engine::Ref<engine::Object>> rescourceCache;

 private:
  static engine::Object* LoadTyped(const std::string& path, const engine::TypeInfo& kind, bool isPrefab,
                                   bool cache);
  static engine::Object* LoadTypedFromBundle(const std::string& path, const engine::TypeInfo& kind,
                                             bool isPrefab, bool cache);
  static engine::Object* FindCached(const std::string& path, const engine::TypeInfo& kind);
  static engine::Routine LoadAsyncRoutine(std::string path, const engine::TypeInfo* kind,
                                          H_Action<engine::Object*> callBack, bool cache);
  static engine::Routine ReloadRoutine(std::string path, const engine::TypeInfo* kind);
};
