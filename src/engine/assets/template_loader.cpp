#include "engine/assets/content_context.h"
#include "engine/assets/json_file.h"
#include "engine/assets/resource_loader.h"
#include "engine/assets/resource_path.h"
#include "engine/assets/template_builder.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A .prefab is one object entry of the template format; it is built in the world's template
// space, where it never wakes and searches do not find it.
Object* BuildTemplate(const std::string& fullPath, const std::string& path) {
  auto json = ReadJsonFile(fullPath, "Object template");
  if (!json) return nullptr;
  if (!json->is_object()) {
    Log::Error("Object template " + fullPath + ": the file must hold one JSON object");
    return nullptr;
  }
  World& world = World::Current();
  ContentContext ctx(path + ".prefab");
  world.SuspendAwake();
  GameObject* root = TemplateBuilder(ctx).Build(*json, nullptr, world.templateScene(),
                                                std::string(ResourceFileName(path)));
  ctx.ResolveDeferred();
  world.ResumeAwake();
  if (root && ctx.failed()) {
    world.DestroyImmediate(root);
    root = nullptr;
  }
  return root;
}

}  // namespace

ENGINE_RESOURCE_LOADER(ResourceLoader{&GameObject::StaticType(), {".prefab"}, {}, 0, BuildTemplate});

}  // namespace engine
