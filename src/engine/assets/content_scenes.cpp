/*
 * Builds scenes from the JSON files under the assets root's Scenes folder and lists which exist.
 * Install or InstallIfUnset hands Build to the scene manager, which then calls it by scene name.
 * BuildInto reads the file, has a TemplateBuilder make each root, and resolves references last.
 */
#include "engine/assets/content_scenes.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/app_state.h"
#include "engine/assets/content_context.h"
#include "engine/assets/json_file.h"
#include "engine/assets/resource_path.h"
#include "engine/assets/template_builder.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr const char* kExtension = ".scene";

std::string ScenesRoot() { return App().assetsRoot + "/Scenes"; }

std::string SceneFile(const std::string& name) { return ScenesRoot() + "/" + name + kExtension; }

}  // namespace

void ContentScenes::Install() { SceneManager::SetSceneBuilder(&ContentScenes::Build); }

// Leaves a builder that is already set in place.
void ContentScenes::InstallIfUnset() {
  auto& scenes = World::Current().System<SceneManagerSystem>();
  if (!scenes.builder) scenes.builder = &ContentScenes::Build;
}

bool ContentScenes::Exists(const std::string& name) {
  // An empty problem text means the name is usable. The error code overload makes a file system
  // error count as absent instead of throwing.
  if (!ResourcePathProblem(name).empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(SceneFile(name), ec);
}

bool ContentScenes::Build(const std::string& name, Scene& scene) { return BuildInto(name, scene, nullptr); }

// False means there is no such scene: the name is unusable or the file is missing. A file that
// exists but has the wrong form logs its errors and still gives true.
bool ContentScenes::BuildInto(const std::string& name, Scene& scene, std::vector<GameObject*>* built) {
  if (std::string why = ResourcePathProblem(name); !why.empty()) {
    Log::Error("Scene name '" + name + "' is not usable: " + why);
    return false;
  }
  if (!Exists(name)) return false;
  const std::string source = "Scenes/" + name + kExtension;
  auto json = ReadJsonFile(SceneFile(name), "Scene");
  // A broken file still makes an (empty) scene, so the load completes.
  if (!json) return true;
  ContentContext ctx(source);
  ctx.sceneFile = true;
  const nlohmann::json* roots = nullptr;
  if (json->is_object()) {
    for (auto it = json->begin(); it != json->end(); ++it) {
      if (it.key() == "roots" && it->is_array()) roots = &it.value();
      else ctx.Warning("", "unknown key '" + it.key() + "'");
    }
  }
  if (!roots) {
    ctx.Error("", "a scene file is {\"roots\": [objects]}");
    return true;
  }
  World& world = World::Current();
  // Waking is held back until the deferred references are resolved, so objects do not wake with
  // handles still unset.
  world.SuspendAwake();
  TemplateBuilder builder(ctx);
  for (const nlohmann::json& root : *roots) builder.Build(root, nullptr, &scene, "GameObject");
  ctx.ResolveDeferred();
  world.ResumeAwake();
  if (built) *built = ctx.sceneRoots;
  return true;
}

std::vector<std::string> ContentScenes::List() {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path root = ScenesRoot();
  if (!fs::is_directory(root, ec)) return out;
  // An error while walking ends the loop, and the names found so far are returned.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != kExtension) continue;
    std::string rel = fs::relative(it->path(), root, ec).generic_string();
    // "Levels/One.scene" has 16 characters and loses the last 6, giving "Levels/One". The generic
    // form uses '/' on every platform, as SceneFile does.
    out.push_back(rel.substr(0, rel.size() - std::string(kExtension).size()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
