/*
 * Turns a .asset JSON file into an object of the settings type the file names. The loader reads
 * the JSON, finds the type in the TypeRegistry, creates the object and lets ContentReader fill it.
 * Before that point, bad input returns null and no object has been created.
 */
#include "engine/assets/settings_asset.h"

#include "engine/assets/content_context.h"
#include "engine/assets/content_reader.h"
#include "engine/assets/json_file.h"
#include "engine/assets/resource_loader.h"
#include "engine/core/log.h"

namespace engine {

ENGINE_REGISTER(SettingsAsset);

namespace {
std::unique_ptr<Object> LoadSettings(const std::string& fullPath, const std::string& path) {
  auto json = ReadJsonFile(fullPath, "Settings asset");
  if (!json) return nullptr;
  if (!json->is_object()) {
    Log::Error("Settings asset " + fullPath + ": the file must hold a JSON object");
    return nullptr;
  }
  auto type = json->find("type");
  if (type == json->end() || !type->is_string()) {
    Log::Error("Settings asset " + fullPath + ": \"type\" (the settings type's name) is missing");
    return nullptr;
  }
  const TypeInfo* info = TypeRegistry::Find(type->get<std::string>());
  // The order matters: info is tested for null before use, and abstract types are refused before
  // create() is called.
  if (!info || !info->IsA(SettingsAsset::StaticType()) || info->IsAbstract()) {
    Log::Error("Settings asset " + fullPath + ": unknown settings type '" +
               type->get<std::string>() + "'");
    return nullptr;
  }
  std::unique_ptr<Object> asset = info->create();
  ContentContext ctx(path + ".asset");
  // "type" has already chosen the class and is no field of the object, so it is named separately.
  ContentReader(ctx).ReadObject(*json, *asset, "", {"type"});
  ctx.ResolveDeferred();
  return asset;
}
}  // namespace

ENGINE_RESOURCE_LOADER(ResourceLoader{&SettingsAsset::StaticType(), {".asset"}, LoadSettings, 10, {}});

}  // namespace engine
