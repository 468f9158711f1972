#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/resource_request.h"
#include "engine/core/object.h"
#include "engine/scene/world_system.h"

namespace engine {

// The per-world state behind Resources: what has been loaded (owned by the world, cached by
// file and loader), the asynchronous requests and unloads waiting for the next frame.
class ResourceCache : public WorldSystem {
 public:
  // Where a loaded asset came from, for writers and tools.
  struct Origin {
    std::string path;
    const TypeInfo* kind = nullptr;
    std::string subName;  // set for an asset that lives inside another (a sprite of an atlas)
  };

  ResourceCache();
  int Order() const override { return -90; }
  void BeginFrame() override;

  // The Resources folder of the current content pack.
  static std::string Root();
  // Every Resources folder in reading order: the pack's, then the generated content's when
  // there is one for this pack. A path found in an earlier folder hides the later ones.
  static std::vector<std::string> Roots();

  Object* Load(std::string_view path, const TypeInfo& kind);
  std::vector<Object*> LoadAll(std::string_view folder, const TypeInfo& kind);
  std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const TypeInfo& kind);
  std::shared_ptr<AsyncOperation> UnloadUnused();
  // Destroys the assets nothing in a loaded scene refers to; returns how many went.
  int UnloadUnusedNow();
  void Unload(Object* asset);
  // Loads `path` with one particular loader (an index into ResourceLoaders::All()), for tools
  // that check each file with its own loader.
  Object* LoadWith(size_t loader, const std::string& path, const std::string& extension);
  // The same from one Resources folder of Roots().
  Object* LoadWith(size_t loader, const std::string& root, const std::string& path,
                   const std::string& extension);
  // Whether a file of the kind is at the path, without loading it or warning.
  bool Exists(std::string_view path, const TypeInfo& kind) const;

  // Marks `sub` as part of `owner`: it is kept and unloaded with it.
  void AddSubAsset(Object* owner, Object* sub);
  std::optional<Origin> OriginOf(const Object* asset) const;
  bool IsLoaded(const Object* asset) const;

 private:
  struct Entry {
    std::string path;
    const TypeInfo* kind = nullptr;
    Ref<Object> object;
    std::vector<Ref<Object>> subs;
  };

  Object* LoadByExtension(const std::string& path, const TypeInfo& kind, bool warnMissing);
  Object* LoadFile(size_t loader, const std::string& fullPath, const std::string& path);
  Object* LoadComponent(std::string_view path, const TypeInfo& kind);
  void Forget(const std::string& key);

  std::unordered_map<std::string, Entry> entries_;  // by full file path and loader
  std::vector<std::string> loading_;                // files being read, to stop cycles
  // Sub-assets announced by a loader before its object has an entry.
  std::unordered_map<const Object*, std::vector<Ref<Object>>> pendingSubs_;
  std::vector<std::shared_ptr<ResourceRequest>> requests_;
  struct PendingUnload {
    std::shared_ptr<AsyncOperation> op;
    int frame = 0;
  };
  std::vector<PendingUnload> unloads_;
};

}  // namespace engine
