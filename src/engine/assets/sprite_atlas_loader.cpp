/*
 * Builds a SpriteAtlas and its sprites from a .spriteatlas JSON file. The texture is loaded first
 * through Resources, then the atlas-wide keys are gathered, then each sprite entry is read and
 * handed to the world, and last the sprites are tied to the atlas in the ResourceCache. The
 * returns of null all come before the first sprite is adopted, so a failed load leaves no sprites
 * behind; a bad sprite entry is reported and skipped.
 */
#include <set>

#include "engine/assets/content_context.h"
#include "engine/assets/content_reader.h"
#include "engine/assets/json_file.h"
#include "engine/assets/resource_cache.h"
#include "engine/assets/resource_loader.h"
#include "engine/assets/resource_path.h"
#include "engine/assets/resources.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/assets/sprite_atlas_manager.h"
#include "engine/assets/sprite_validation.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// .spriteatlas: {"texture": "Path/Of/Png" (default: the atlas's own path), "tag": "UI"
// (default: the file name), "pixelsPerUnit": 100, "sprites": [{"name": "coin", "rect": {..},
// "pivot": [..], "border": [..], ...}]}.
std::unique_ptr<Object> LoadAtlas(const std::string& fullPath, const std::string& path) {
  auto json = ReadJsonFile(fullPath, "Sprite atlas");
  if (!json) return nullptr;
  if (!json->is_object()) {
    Log::Error("Sprite atlas " + fullPath + ": the file must hold a JSON object");
    return nullptr;
  }
  ContentContext ctx(path + ".spriteatlas");
  // An atlas at "Ui/Icons" without a "texture" key loads the texture at "Ui/Icons" too.
  std::string texturePath = path;
  if (auto t = json->find("texture"); t != json->end()) {
    if (!t->is_string()) {
      Log::Error("Sprite atlas " + fullPath + ": \"texture\" must be a resource path");
      return nullptr;
    }
    texturePath = t->get<std::string>();
  }
  auto* texture = Resources::Load<Texture2D>(texturePath);
  if (!texture) {
    Log::Error("Sprite atlas " + fullPath + ": its texture '" + texturePath + "' cannot be loaded");
    return nullptr;
  }
  auto atlas = std::make_unique<SpriteAtlas>();
  atlas->set_texture(texture);
  atlas->set_tag(std::string(ResourceFileName(path)));
  float pixelsPerUnit = 100.0f;
  const nlohmann::json* sprites = nullptr;
  // The sprite list is only noted here and read after the loop, so tag and pixelsPerUnit are
  // settled first whatever the order of keys. A known key with the wrong JSON type falls through
  // to the error.
  for (auto it = json->begin(); it != json->end(); ++it) {
    const std::string& key = it.key();
    if (key == "texture") continue;
    if (key == "tag" && it->is_string()) atlas->set_tag(it->get<std::string>());
    else if (key == "pixelsPerUnit" && it->is_number()) pixelsPerUnit = it->get<float>();
    else if (key == "sprites" && it->is_array()) sprites = &it.value();
    else ctx.Error("", "unexpected \"" + key + "\": " + it->dump());
  }
  if (!sprites) ctx.Warning("", "the atlas has no \"sprites\" list");

  World& world = World::Current();
  std::vector<Sprite*> made;
  std::set<std::string> names;
  ContentReader reader(ctx);
  // A missing list leaves sprites null, the loop does not run, and an empty atlas is still
  // returned.
  for (size_t i = 0; sprites && i < sprites->size(); ++i) {
    const nlohmann::json& entry = (*sprites)[i];
    std::string where = "sprites[" + std::to_string(i) + "]";
    auto name = entry.is_object() ? entry.find("name") : entry.end();
    if (!entry.is_object() || name == entry.end() || !name->is_string()) {
      ctx.Error(where, "a sprite entry is {\"name\": \"coin\", \"rect\": {..}, ...}");
      continue;
    }
    // The first entry with a name wins, which keeps GetSprite's lookup by name unambiguous.
    if (!names.insert(name->get<std::string>()).second) {
      ctx.Error(where, "a second sprite named '" + name->get<std::string>() + "'");
      continue;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->set_name(name->get<std::string>());
    // Set before ReadObject so that an entry's own pixelsPerUnit overrides the atlas-wide value.
    sprite->pixelsPerUnit = pixelsPerUnit;
    reader.ReadObject(entry, *sprite, where + " (" + sprite->name() + ")", {"name"});
    // Set after ReadObject so that an entry cannot replace the atlas's texture or tag, which
    // CanBindTo compares.
    sprite->texture = texture;
    sprite->packingTag = atlas->tag();
    ValidateSprite(*sprite, ctx, where + " (" + sprite->name() + ")");
    made.push_back(world.Adopt(std::move(sprite)));
  }
  ctx.ResolveDeferred();
  ResourceCache& cache = world.System<ResourceCache>();
  for (Sprite* s : made) {
    atlas->AddSprite(s);
    // The atlas has no cache entry yet while its loader runs, so the cache holds these under the
    // atlas pointer until it gets one.
    cache.AddSubAsset(atlas.get(), s);
  }
  // Moving the unique_ptr out to the caller does not move the atlas, so the pointer registered
  // here still matches.
  SpriteAtlasManager::Register(atlas.get());
  return atlas;
}

}  // namespace

ENGINE_RESOURCE_LOADER(ResourceLoader{&SpriteAtlas::StaticType(), {".spriteatlas"}, LoadAtlas, 20, {}});

}  // namespace engine
