// The content reader on any text: an object template is built or refused with logged reasons,
// never a crash; whatever was built is destroyed again.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/content_context.h"
#include "engine/assets/template_builder.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  static engine::World world;
  // Read as the loader reads a template file: comments allowed.
  nlohmann::json json = nlohmann::json::parse(reinterpret_cast<const char*>(data),
                                              reinterpret_cast<const char*>(data) + size, nullptr,
                                              /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (json.is_discarded() || !json.is_object()) return 0;
  engine::ContentContext ctx("fuzz.prefab");
  world.SuspendAwake();
  engine::GameObject* root =
      engine::TemplateBuilder(ctx).Build(json, nullptr, world.templateScene(), "Fuzz");
  ctx.ResolveDeferred();
  world.ResumeAwake();
  if (root) world.DestroyImmediate(root);
  return 0;
}
