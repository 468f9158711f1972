#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// How one kind of asset is read from a file of the content pack. Modules register their
// kinds (audio clips, materials, controllers, ...) so the resource layer needs none of them.
struct ResourceLoader {
  const TypeInfo* kind = nullptr;       // the asset type produced (e.g. &AudioClip::StaticType())
  std::vector<std::string> extensions;  // file endings with the dot: ".mp3", ".wav"
  // Reads the file at `fullPath`; `resourcePath` is the path without extension ("Audio/Song1").
  // Returns null (after logging why) when the file is broken. The resource layer names the
  // object after the file and hands it to the world.
  std::function<std::unique_ptr<Object>(const std::string& fullPath, const std::string& resourcePath)>
      load;
  // Untyped loads of a path that several kinds share try lower ranks first.
  int untypedRank = 100;
  // For kinds whose objects the world creates itself (object templates): returns an object the
  // world already owns, or null after logging why. Used when `load` is empty.
  std::function<Object*(const std::string& fullPath, const std::string& resourcePath)> build;
};

class ResourceLoaders {
 public:
  static bool Register(ResourceLoader loader);
  static const std::vector<ResourceLoader>& All();
  // Indices into All() in the fixed order loads try them: by untypedRank, then kind name, then
  // first extension.
  static std::vector<size_t> Ordered();
  // True when the loader's objects can be a `kind`: it makes that kind, a kind derived from it,
  // or a base of it (a settings loader may make the requested settings type).
  static bool CanMake(const ResourceLoader& loader, const TypeInfo& kind);
  static bool Handles(const ResourceLoader& loader, std::string_view extension);
};

}  // namespace engine

// At namespace scope in a .cpp: ENGINE_RESOURCE_LOADER(ResourceLoader{...});
#define ENGINE_RESOURCE_LOADER(...)                                                     \
  [[maybe_unused]] static const bool ENGINE_CONCAT(engine_loader_, __COUNTER__) =       \
      ::engine::ResourceLoaders::Register(__VA_ARGS__)
