#include "engine/assets/content_context.h"
#include "engine/assets/content_reader.h"
#include "engine/assets/json_file.h"
#include "engine/assets/resource_loader.h"
#include "engine/assets/resource_path.h"
#include "engine/assets/resources.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_atlas_manager.h"
#include "engine/assets/sprite_validation.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// .sprite: {"texture": "Path/Of/Png", "rect": {..}, "pivot": [..], "border": [..], ...}. The
// rect defaults to the whole texture. With a packingTag the texture may be left out: the
// sprite then draws from the atlas of that tag.
std::unique_ptr<Object> LoadSprite(const std::string& fullPath, const std::string& path) {
  auto json = ReadJsonFile(fullPath, "Sprite");
  if (!json) return nullptr;
  if (!json->is_object()) {
    Log::Error("Sprite " + fullPath + ": the file must hold a JSON object");
    return nullptr;
  }
  ContentContext ctx(path + ".sprite");
  auto sprite = std::make_unique<Sprite>();
  sprite->set_name(std::string(ResourceFileName(path)));
  if (auto t = json->find("texture"); t != json->end() && t->is_string())
    *t = nlohmann::json{{"asset", t->get<std::string>()}, {"kind", "Texture2D"}};
  bool hasRect = json->contains("rect");
  ContentReader(ctx).ReadObject(*json, *sprite, "");
  ctx.ResolveDeferred();
  if (!sprite->texture && sprite->packingTag.empty()) {
    Log::Error("Sprite " + fullPath + ": it needs a \"texture\" (or a \"packingTag\" of an atlas)");
    return nullptr;
  }
  if (!hasRect && sprite->texture)
    sprite->rect = Rect(0, 0, static_cast<float>(sprite->texture->width()),
                        static_cast<float>(sprite->texture->height()));
  if (sprite->texture || hasRect) ValidateSprite(*sprite, ctx, "");
  if (!sprite->packingTag.empty()) SpriteAtlasManager::RequestBinding(sprite.get());
  return sprite;
}

// A plain .png loaded as a sprite: the whole texture, centred pivot.
std::unique_ptr<Object> LoadPngSprite(const std::string&, const std::string& path) {
  auto* texture = Resources::Load<Texture2D>(path);
  if (!texture) return nullptr;
  auto sprite = std::make_unique<Sprite>();
  sprite->texture = texture;
  sprite->rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return sprite;
}

}  // namespace

ENGINE_RESOURCE_LOADER(ResourceLoader{&Sprite::StaticType(), {".sprite"}, LoadSprite, 30, {}});
ENGINE_RESOURCE_LOADER(ResourceLoader{&Sprite::StaticType(), {".png"}, LoadPngSprite, 45, {}});

}  // namespace engine
