/*
 * Checks a content pack by really loading it: files under the resource roots go through each
 * loader whose extension fits, and listed scenes are built in the template scene and destroyed
 * again. Log output is captured around each attempt, and whatever is not plain information becomes
 * a problem beside the file's name. An empty result means nothing was reported.
 */
#include "engine/assets/content_check.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/app_state.h"
#include "engine/assets/content_scenes.h"
#include "engine/assets/resource_cache.h"
#include "engine/assets/resource_loader.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A warning counts as a problem even when the load itself succeeded.
void Collect(const LogCapture& log, const std::string& file, std::vector<ContentProblem>& out) {
  for (const LogEntry& e : log.Entries())
    if (e.type != LogType::Info) out.push_back({file, e.message});
}

bool EndsWith(const std::string& s, const std::string& end) {
  // Strictly longer, so cutting the extension off leaves at least one character.
  return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::vector<ContentProblem> CheckContentPack() {
  std::vector<ContentProblem> problems;
  World& world = World::Current();
  ResourceCache& cache = world.System<ResourceCache>();
  const auto& loaders = ResourceLoaders::All();
  const std::vector<std::string> roots = ResourceCache::Roots();
  for (size_t r = 0; r < roots.size(); ++r) {
    const std::string& root = roots[r];
    // Files of the generated content are named with the folder they live in.
    const std::string label = r == 0 ? "Resources/" : root + "/";
    // The error_code overloads make a missing or unreadable root yield no files where the plain
    // ones would throw.
    std::error_code ec;
    std::vector<std::string> files;
    if (fs::is_directory(root, ec)) {
      for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
           it.increment(ec))
        if (it->is_regular_file(ec))
          files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& rel : files) {
      const std::string file = label + rel;
      bool any = false;
      // There is no early exit, so a file that fits several loaders is tried with each.
      for (size_t i : ResourceLoaders::Ordered()) {
        for (const std::string& ext : loaders[i].extensions) {
          if (!EndsWith(rel, ext)) continue;
          any = true;
          // A new capture for each attempt ties its messages to this file.
          LogCapture log;
          // The loader gets the path without its extension: "ui/icon.png" with ".png" is passed as
          // "ui/icon".
          Object* obj = cache.LoadWith(i, root, rel.substr(0, rel.size() - ext.size()), ext);
          Collect(log, file, problems);
          if (!obj) problems.push_back({file, "cannot be loaded as " + loaders[i].kind->name});
        }
      }
      if (!any) problems.push_back({file, "no loader reads this kind of file"});
    }
  }
  for (const std::string& name : ContentScenes::List()) {
    const std::string file = "Scenes/" + name + ".scene";
    LogCapture log;
    std::vector<GameObject*> roots;
    if (!ContentScenes::BuildInto(name, *world.templateScene(), &roots))
      problems.push_back({file, "cannot be built"});
    // Runs after a failed build too, removing any roots it returned. Messages logged during
    // destruction are still collected below.
    for (GameObject* r : roots) world.DestroyImmediate(r);
    Collect(log, file, problems);
  }
  return problems;
}

}  // namespace engine
