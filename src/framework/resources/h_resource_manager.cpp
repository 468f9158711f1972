/*
 * Finds packaged assets by path, first in the instance's cache and then through the engine's
 * resource loader or, in bundle mode, the bundle loader. The two synchronous loads catch what the
 * engine throws, log it and return null. The asynchronous one polls a request frame by frame and
 * calls back only when it has an asset. They share one path-keyed table, which belongs to the
 * instance held in the world's state, so a cached asset is seen by later loads of either sort in
 * that world.
 */
#include "framework/resources/h_resource_manager.h"

#include <exception>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/extension_class.h"
#include "framework/resources/resource_const.h"
#include "framework/resources/resource_manager_state.h"
#include "framework/tasks/game_tools.h"

namespace {

// A text shorter than the prefix compares unequal instead of throwing, because `compare` clamps
// the length to what is there.
bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Callers pass paths relative to the resource folders; a caller that names the folder itself
// gets that one leading segment taken off. Later segments of that name are real folders.
std::string WithoutResourcesFolder(const std::string& path) {
  // The return on the first match is what limits this to one segment: "Resources/resources/a"
  // becomes "resources/a". Other casings of the folder name pass through unchanged.
  for (std::string_view prefix : {std::string_view("resources/"), std::string_view("Resources/")})
    if (StartsWith(path, prefix)) return path.substr(prefix.size());
  return path;
}

// Rethrows the stored exception to recover its type. Anything not derived from std::exception
// keeps the text "unknown error".
void LogLoadException(const std::exception_ptr& error, const std::string& where) {
  std::string what = "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  DbgManager::LogError("加载资源错误:" + what + "\nPath:" + where);
}

}  // namespace

HResourceManager& HResourceManager::Instance() {
  auto& state = framework::ResourceManagerState::Get();
  if (!state.instance) {
    state.instance = std::make_unique<HResourceManager>();
    state.inited = false;
  }
  return *state.instance;
}

bool& HResourceManager::inited() { return framework::ResourceManagerState::Get().inited; }

// An entry of another kind counts as a miss, just like an absent or destroyed one, so a caller
// never receives an object it did not ask for.
engine::Object* HResourceManager::FindCached(const std::string& path, const engine::TypeInfo& kind) {
  auto& cache = Instance().rescourceCache;
  auto it = cache.find(path);
  if (it == cache.end()) return nullptr;
  engine::Object* obj = it->second.get();
  return obj && obj->GetType().IsA(kind) ? obj : nullptr;
}

engine::Object* HResourceManager::LoadTyped(const std::string& path, const engine::TypeInfo& kind, bool isPrefab,
                                            bool cache) {
  try {
    if (engine::Object* cached = FindCached(path, kind)) return cached;
    // Typed loads use bundles only while the application is playing; otherwise they read the
    // packaged resources even with the mode on.
    if (ResourceConst::ResourceBundleMode() && engine::Application::isPlaying())
      return LoadTypedFromBundle(path, kind, isPrefab, cache);
    std::string stripped = WithoutResourcesFolder(path);
    engine::Object* asset = engine::Resources::Load(stripped, kind);
    if (!asset) {
      DbgManager::LogError("Reasources Load Faild:" + stripped);
      return nullptr;
    }
    if (cache) AddResoucrceCache(stripped, asset);
    return asset;
  } catch (...) {
    LogLoadException(std::current_exception(), path);
    return nullptr;
  }
}

engine::Object* HResourceManager::GetResoucresSync(const std::string& path, bool isPrefab, bool cache) {
  try {
    // Only a scene object counts as a hit here. An entry of another kind, such as a texture, is
    // passed over and the path is loaded again.
    if (engine::Object* cached = FindCached(path, engine::GameObject::StaticType())) return cached;
    if (ResourceConst::ResourceBundleMode())
      return LoadTypedFromBundle(path, engine::Object::StaticType(), isPrefab, cache);
    engine::Object* asset = engine::Resources::Load(path);
    if (!asset) {
      DbgManager::LogError("Failed to load by resource path: " + path);
      return nullptr;
    }
    if (cache) AddResoucrceCache(path, asset);
    return asset;
  } catch (...) {
    LogLoadException(std::current_exception(), path);
    return nullptr;
  }
}

// `path` is taken by value because the routine's frame must own it across suspensions; a reference
// could dangle by the time it resumes.
engine::Routine HResourceManager::LoadAsyncRoutine(std::string path, const engine::TypeInfo* kind,
                                                   H_Action<engine::Object*> callBack, bool cache) {
  // A hit calls back and ends without waiting a frame, so callers must be ready for the callback
  // during the routine's first step.
  if (engine::Object* cached = FindCached(path, *kind)) {
    if (callBack) callBack(cached);
    co_return;
  }
  if (ResourceConst::ResourceBundleMode()) co_return;
  std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(path, *kind);
  while (!request->isDone()) co_await engine::NextFrame{};
  engine::Object* asset = request->asset();
  if (!asset) {
    DbgManager::LogError("Null::>>>>>" + path);
    if (StartsWith(path, "Resources/") || StartsWith(path, "resources/"))
      DbgManager::LogError("加载路径前缀不需要Resources文件夹:" + path);
    co_return;
  }
  if (cache) AddResoucrceCache(path, asset);
  if (callBack) callBack(asset);
  // The routine ends a frame after the callback, so code that awaits it resumes later than the
  // callback runs.
  co_await engine::NextFrame{};
}

void HResourceManager::AddResoucrceCache(const std::string& path, engine::Object* obj) {
  if (!obj) return;
  ExtensionClass::TryAddEx(Instance().rescourceCache, path, engine::Ref<engine::Object>(obj));
}

void HResourceManager::RemoveRserouceCache(const std::string& path) { Instance().rescourceCache.erase(path); }

// Empties the table only; asking the engine to unload assets is the separate job of `Unload`.
void HResourceManager::ClearCache() { rescourceCache = {}; }

engine::Routine HResourceManager::ReloadRoutine(std::string path, const engine::TypeInfo* kind) {
  // No callback is passed, since the cache entry is the result.
  engine::Coroutine load = GameTools::StartSliceCoroutine(LoadAsyncRoutine(path, kind, nullptr, true));
  if (load) co_await load;
}

void HResourceManager::Unload() { engine::Resources::UnloadUnusedAssets(); }
