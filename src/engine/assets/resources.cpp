/*
 * Static front door to resource loading: each call is forwarded to the ResourceCache of the
 * current world and keeps no state here.
 */
#include "engine/assets/resources.h"

#include "engine/assets/resource_cache.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
// Looked up afresh on each call, so a change of current world also changes which cache is used.
ResourceCache& Cache() { return World::Current().System<ResourceCache>(); }
}  // namespace

Object* Resources::Load(std::string_view path, const TypeInfo& kind) {
  return Cache().Load(path, kind);
}

// With Object as the kind, the loader's rank decides between files sharing the path.
Object* Resources::Load(std::string_view path) { return Cache().Load(path, Object::StaticType()); }

bool Resources::Exists(std::string_view path, const TypeInfo& kind) {
  return Cache().Exists(path, kind);
}

std::vector<Object*> Resources::LoadAll(std::string_view folder, const TypeInfo& kind) {
  return Cache().LoadAll(folder, kind);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const TypeInfo& kind) {
  return Cache().LoadAsync(path, kind);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() { return Cache().UnloadUnused(); }

void Resources::UnloadAsset(Object* asset) { Cache().Unload(asset); }

}  // namespace engine
