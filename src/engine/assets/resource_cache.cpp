/*
 * Finds files below the Resources folders by path and type, runs the matching loader and keeps the
 * result, so loading the same file again returns the same live object. Load, LoadAll and LoadWith
 * end in LoadFile, which does the cache lookup, the check for cycles and the bookkeeping of
 * entries. LoadAsync and UnloadUnused only queue work, which BeginFrame carries out in a later
 * frame. UnloadUnusedNow starts from the world's game objects, follows their references and
 * destroys the cached assets it did not reach. Loading needs a current World.
 */
#include "engine/assets/resource_cache.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_set>

#include "engine/app/app_state.h"
#include "engine/assets/content_scenes.h"
#include "engine/assets/field_references.h"
#include "engine/assets/resource_loader.h"
#include "engine/assets/resource_path.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The error_code form makes a missing or unreadable path count as "no file" instead of throwing.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The string must be longer than the ending, so cutting the ending off leaves at least one
// character.
bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

std::string KnownExtensionOf(std::string_view path) {
  for (const ResourceLoader& l : ResourceLoaders::All())
    for (const std::string& ext : l.extensions)
      if (EndsWith(path, ext)) return ext;
  return {};
}

int FrameNow() { return World::Current().time().frameCount; }

}  // namespace

ResourceCache::ResourceCache() { ContentScenes::InstallIfUnset(); }

std::string ResourceCache::Root() { return App().assetsRoot + "/Resources"; }

// The order is the priority: the asset folder comes first, so its file wins over a generated one
// of the same path. The generated folder counts only while it belongs to the current assetsRoot.
std::vector<std::string> ResourceCache::Roots() {
  const AppState& app = App();
  std::vector<std::string> roots{Root()};
  if (!app.generatedRoot.empty() && app.generatedFor == app.assetsRoot)
    roots.push_back(app.generatedRoot + "/Resources");
  return roots;
}

Object* ResourceCache::Load(std::string_view path, const TypeInfo& kind) {
  std::string why = ResourcePathProblem(path);
  if (!why.empty()) {
    Log::Error("Resources: cannot load " + kind.name + " '" + std::string(path) + "': " + why);
    return nullptr;
  }
  // Component types are not looked up as files; they are fetched from the object template at that
  // path.
  if (kind.IsA(Component::StaticType())) return LoadComponent(path, kind);
  return LoadByExtension(std::string(path), kind, true);
}

// The inner search is told not to warn, because the message here names the component type the
// caller asked for.
Object* ResourceCache::LoadComponent(std::string_view path, const TypeInfo& kind) {
  auto* go = dynamic_cast<GameObject*>(
      LoadByExtension(std::string(path), GameObject::StaticType(), false));
  if (!go) {
    Log::Warning("Resources: no " + kind.name + " at '" + std::string(path) +
                 "' (no object template there)");
    return nullptr;
  }
  Component* c = go->GetComponent(kind);
  if (!c) Log::Warning("Resources: the template '" + std::string(path) + "' has no " + kind.name);
  return c;
}

// Tries roots first, then loaders in their set order, then extensions, and returns the first
// object that fits `kind`. A file that loads as another type does not end the search; its type is
// kept for the warning.
Object* ResourceCache::LoadByExtension(const std::string& path, const TypeInfo& kind,
                                       bool warnMissing) {
  const auto& loaders = ResourceLoaders::All();
  const TypeInfo* found = nullptr;
  for (const std::string& root : Roots()) {
    const std::string base = root + "/" + path;
    for (size_t i : ResourceLoaders::Ordered()) {
      const ResourceLoader& loader = loaders[i];
      if (!ResourceLoaders::CanMake(loader, kind)) continue;
      for (const std::string& ext : loader.extensions) {
        std::string full = base + ext;
        if (!IsFile(full)) continue;
        Object* obj = LoadFile(i, full, path);
        // A broken file ends the search, so a later root does not silently stand in for it.
        if (!obj) return nullptr;  // broken; the loader said why
        if (obj->GetType().IsA(kind)) return obj;
        found = &obj->GetType();
      }
    }
  }
  if (warnMissing) {
    std::string msg = "Resources: no " + kind.name + " at '" + path + "'";
    if (found) msg += " (the file there is a " + found->name + ")";
    std::string ext = KnownExtensionOf(path);
    if (!ext.empty()) msg += " (give the path without its extension '" + ext + "')";
    Log::Warning(msg);
  }
  return nullptr;
}

// Looks for files without loading them, so true does not promise that Load succeeds: the file may
// be broken, or the template may lack the component.
bool ResourceCache::Exists(std::string_view path, const TypeInfo& kind) const {
  if (!ResourcePathProblem(path).empty()) return false;
  const TypeInfo& fileKind = kind.IsA(Component::StaticType()) ? GameObject::StaticType() : kind;
  const auto& loaders = ResourceLoaders::All();
  for (const std::string& root : Roots())
    for (size_t i : ResourceLoaders::Ordered()) {
      if (!ResourceLoaders::CanMake(loaders[i], fileKind)) continue;
      for (const std::string& ext : loaders[i].extensions)
        if (IsFile(root + "/" + std::string(path) + ext)) return true;
    }
  return false;
}

Object* ResourceCache::LoadFile(size_t index, const std::string& fullPath,
                                const std::string& path) {
  const ResourceLoader& loader = ResourceLoaders::All()[index];
  // The loader's index is part of the key, since two loaders can make different objects from one
  // file. Loader 2 on "/r/a.png" gives that path, a newline and "2".
  std::string key = fullPath + "\n" + std::to_string(index);
  if (auto it = entries_.find(key); it != entries_.end()) {
    if (Object* o = it->second.object.get()) return o;
    // The object has been destroyed since it was cached, so the entry is dropped and the file is
    // read again.
    Forget(key);
  }
  // loading_ holds the keys of the loads in progress, outermost first. If A loads B and B asks for
  // A, the key is found here and the log shows A -> B -> A. Only this inner load returns null; the
  // outer ones go on.
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
    std::string chain;
    for (const std::string& k : loading_) chain += k.substr(0, k.find('\n')) + " -> ";
    Log::Error("Resources: '" + path + "' refers to itself while loading: " + chain + fullPath);
    return nullptr;
  }
  loading_.push_back(key);
  Object* obj = nullptr;
  try {
    // A `load` function hands over ownership, so the object is named here and adopted by the
    // world. A `build` function returns a plain pointer, which is taken as it is.
    if (loader.load) {
      std::unique_ptr<Object> made = loader.load(fullPath, path);
      if (made) {
        made->set_name(std::string(ResourceFileName(path)));
        obj = World::Current().Adopt(std::move(made));
      }
    } else {
      obj = loader.build(fullPath, path);
    }
  } catch (const std::exception& e) {
    // Catching here lets the pop below run. A key left in loading_ would make the next load of
    // this file look like a cycle.
    Log::Error("Resources: reading " + fullPath + " failed: " + e.what());
    obj = nullptr;
  }
  loading_.pop_back();
  if (!obj) return nullptr;
  Entry entry{path, loader.kind, Ref<Object>(obj), {}};
  // Sub-assets added while the loader was running had no entry to go to; AddSubAsset parked them
  // under the owner's address.
  if (auto it = pendingSubs_.find(obj); it != pendingSubs_.end()) {
    entry.subs = std::move(it->second);
    pendingSubs_.erase(it);
  }
  entries_[key] = std::move(entry);
  return obj;
}

Object* ResourceCache::LoadWith(size_t loader, const std::string& path,
                                const std::string& extension) {
  return LoadWith(loader, Root(), path, extension);
}

// Runs one given loader without checking the type of the result. A bad index, a bad path or a
// missing file gives null without a log line.
Object* ResourceCache::LoadWith(size_t loader, const std::string& root, const std::string& path,
                                const std::string& extension) {
  if (loader >= ResourceLoaders::All().size() || !ResourcePathProblem(path).empty()) return nullptr;
  std::string full = root + "/" + path + extension;
  if (!IsFile(full)) return nullptr;
  return LoadFile(loader, full, path);
}

void ResourceCache::AddSubAsset(Object* owner, Object* sub) {
  if (!owner || !sub) return;
  for (auto& [key, e] : entries_) {
    if (e.object.get() == owner) {
      e.subs.emplace_back(sub);
      return;
    }
  }
  // No entry has this owner yet, as when its loader is still running; LoadFile picks the list up
  // when it stores the entry.
  pendingSubs_[owner].emplace_back(sub);
}

std::vector<Object*> ResourceCache::LoadAll(std::string_view folder, const TypeInfo& kind) {
  std::vector<Object*> out;
  std::string why = ResourcePathProblem(folder, true);
  if (!why.empty()) {
    Log::Error("Resources: cannot load from folder '" + std::string(folder) + "': " + why);
    return out;
  }
  // Files by path relative to their Resources folder; an earlier folder's file hides a later one.
  std::map<std::string, std::string> files;
  bool anyFolder = false;
  for (const std::string& root : Roots()) {
    fs::path dir = fs::path(root) / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    anyFolder = true;
    // An error while listing ends the walk of this folder; the files found so far are still used.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      if (it->is_regular_file(ec))
        files.emplace(fs::relative(it->path(), root, ec).generic_string(), root);
    }
  }
  if (!anyFolder) {
    Log::Warning("Resources: no folder '" + std::string(folder) + "' to load " + kind.name +
                 " assets from");
    return out;
  }
  bool component = kind.IsA(Component::StaticType());
  const TypeInfo& fileKind = component ? GameObject::StaticType() : kind;
  const auto& loaders = ResourceLoaders::All();
  std::unordered_set<const Object*> seen;
  // The map is sorted, so assets come back in path order, whatever order the file system listed
  // them in.
  for (const auto& [rel, root] : files) {
    for (size_t i : ResourceLoaders::Ordered()) {
      const ResourceLoader& loader = loaders[i];
      if (!ResourceLoaders::CanMake(loader, fileKind)) continue;
      for (const std::string& ext : loader.extensions) {
        if (!EndsWith(rel, ext)) continue;
        // "ui/icon.png" with the ending ".png" becomes "ui/icon", the path Load takes, so both
        // share one cache entry.
        std::string path = rel.substr(0, rel.size() - ext.size());
        if (!ResourcePathProblem(path).empty()) continue;
        Object* obj = LoadFile(i, root + "/" + rel, path);
        if (obj && component) {
          auto* go = dynamic_cast<GameObject*>(obj);
          obj = go ? go->GetComponent(kind) : nullptr;
        }
        // More than one ending or loader can lead to the same object; `seen` keeps it from being
        // returned twice.
        if (obj && obj->GetType().IsA(kind) && seen.insert(obj).second) out.push_back(obj);
      }
    }
  }
  return out;
}

// Nothing is checked yet: a bad path or missing file is logged when BeginFrame serves the request.
std::shared_ptr<ResourceRequest> ResourceCache::LoadAsync(std::string_view path,
                                                          const TypeInfo& kind) {
  auto request = std::make_shared<ResourceRequest>();
  request->path = std::string(path);
  // Only the address is kept, so the TypeInfo must still exist when the request is served.
  request->kind = &kind;
  request->requestFrame_ = FrameNow();
  requests_.push_back(request);
  return request;
}

std::shared_ptr<AsyncOperation> ResourceCache::UnloadUnused() {
  auto op = std::make_shared<AsyncOperation>();
  unloads_.push_back({op, FrameNow()});
  return op;
}

// Serves what was queued in an earlier frame: a request from frame 10 waits until this runs in
// frame 11 or later. Unloads go first, so assets loaded for this frame's requests are not
// collected before their users can store them.
void ResourceCache::BeginFrame() {
  int frame = FrameNow();
  std::vector<std::shared_ptr<AsyncOperation>> dueUnloads;
  std::erase_if(unloads_, [&](const PendingUnload& u) {
    if (u.frame >= frame) return false;
    dueUnloads.push_back(u.op);
    return true;
  });
  if (!dueUnloads.empty()) {
    UnloadUnusedNow();
    for (auto& op : dueUnloads) op->Complete();
  }
  std::vector<std::shared_ptr<ResourceRequest>> due;
  // Due requests are moved to a separate list before they run, so a request queued during a load
  // waits for a later frame and does not change the list being walked.
  std::erase_if(requests_, [&](const std::shared_ptr<ResourceRequest>& r) {
    if (r->requestFrame_ >= frame) return false;
    due.push_back(r);
    return true;
  });
  for (auto& r : due) {
    // The asset is stored before Complete, so it is there once the request counts as done. A
    // failed load completes too, with a null asset.
    r->asset_ = Ref<Object>(Load(r->path, *r->kind));
    r->Complete();
  }
}

// Marks what can be reached and destroys the rest. Links between objects are found through their
// serialised fields, so an asset held only by some other C++ variable does not count as used.
int ResourceCache::UnloadUnusedNow() {
  World& world = World::Current();
  // Maps sub-assets to their main asset, so that reaching a sprite also keeps its texture and
  // whatever that refers to.
  std::unordered_map<const Object*, Object*> ownerOf;
  for (auto& [key, e] : entries_)
    for (auto& s : e.subs)
      if (Object* sub = s.get()) ownerOf[sub] = e.object.get();

  std::unordered_set<const Object*> reached;
  std::vector<Object*> stack;
  auto reach = [&](Object* o) {
    // An object is marked before it is pushed, so reference cycles end and none is walked twice.
    if (o && !o->IsDestroyed() && reached.insert(o).second) stack.push_back(o);
  };
  world.ForEachGameObject([&](GameObject& go) { reach(&go); }, true);
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      // Any part of a template keeps the whole template.
      reach(go->transform()->root()->gameObject());
      for (auto& c : go->components()) reach(c.get());
      for (Transform* child : go->transform()->children()) reach(child->gameObject());
      continue;
    }
    if (auto* c = dynamic_cast<Component*>(o)) reach(c->gameObject());
    if (auto it = ownerOf.find(o); it != ownerOf.end()) reach(it->second);
    ForEachReference(*o, reach);
  }

  int count = 0;
  std::vector<std::string> gone;
  for (auto& [key, e] : entries_) {
    Object* main = e.object.get();
    bool used = main && reached.count(main);
    // One reached sub-asset keeps the whole entry, including its unused siblings.
    for (auto& s : e.subs) used = used || (s.get() && reached.count(s.get()));
    if (used) continue;
    for (auto& s : e.subs)
      if (Object* sub = s.get()) world.DestroyImmediate(sub), ++count;
    if (main) world.DestroyImmediate(main), ++count;
    // Keys are collected and erased after the loop, because erasing the current entry would break
    // the iteration. Entries whose objects are already gone are dropped too, without adding to the
    // count.
    gone.push_back(key);
  }
  for (const std::string& key : gone) Forget(key);
  return count;
}

// Destroys the asset without looking for remaining users. A main asset takes its sub-assets and
// its cache entry with it; a sub-asset goes alone, and the entry stays for the main one.
void ResourceCache::Unload(Object* asset) {
  if (!asset || asset->IsDestroyed()) return;
  if (dynamic_cast<GameObject*>(asset) || dynamic_cast<Component*>(asset)) {
    Log::Error("UnloadAsset: '" + asset->name() +
                   "' is an object or component; only assets can be unloaded (Destroy scene "
                   "objects; unused templates go with UnloadUnusedAssets)",
               asset);
    return;
  }
  World& world = World::Current();
  for (auto& [key, e] : entries_) {
    if (e.object.get() == asset) {
      for (auto& s : e.subs)
        if (Object* sub = s.get()) world.DestroyImmediate(sub);
      world.DestroyImmediate(asset);
      // Erasing the entry ends the life of `key` and `e`, so the loop must not continue after
      // this.
      Forget(key);
      return;
    }
    for (auto& s : e.subs) {
      if (s.get() == asset) {
        world.DestroyImmediate(asset);
        return;
      }
    }
  }
  Log::Warning("UnloadAsset: '" + asset->name() + "' was not loaded through Resources", asset);
}

void ResourceCache::Forget(const std::string& key) { entries_.erase(key); }

// A main asset is reported with its loader's kind and an empty subName, a sub-asset with its own
// type and its name at the time of the call. ContentWriter tells the two apart by subName. The
// search goes through the entries one by one.
std::optional<ResourceCache::Origin> ResourceCache::OriginOf(const Object* asset) const {
  if (!asset) return std::nullopt;
  for (auto& [key, e] : entries_) {
    if (e.object.get() == asset) return Origin{e.path, e.kind, {}};
    for (auto& s : e.subs)
      if (s.get() == asset) return Origin{e.path, &asset->GetType(), asset->name()};
  }
  return std::nullopt;
}

bool ResourceCache::IsLoaded(const Object* asset) const { return OriginOf(asset).has_value(); }

}  // namespace engine
