/*
 * Reads a ".png" file whole, decodes its bytes into a new Texture2D and registers this as the
 * resource loader for that type; a read or decode failure is logged and gives null, so a
 * half-decoded texture is not handed out.
 */
#include "engine/app/file_io.h"
#include "engine/assets/png_codec.h"
#include "engine/assets/resource_loader.h"
#include "engine/assets/texture2d.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::unique_ptr<Object> LoadTexture(const std::string& fullPath, const std::string&) {
  std::string error;
  auto data = ReadWholeFile(fullPath, &error);
  if (!data) {
    Log::Error("Texture2D: " + error);
    return nullptr;
  }
  auto texture = std::make_unique<Texture2D>();
  auto bytes = std::span(reinterpret_cast<const uint8_t*>(data->data()), data->size());
  if (!DecodePng(bytes, *texture, error)) {
    Log::Error("Texture2D " + fullPath + ": " + error);
    return nullptr;
  }
  return texture;
}

}  // namespace

ENGINE_RESOURCE_LOADER(ResourceLoader{&Texture2D::StaticType(), {".png"}, LoadTexture, 40, {}});

}  // namespace engine
