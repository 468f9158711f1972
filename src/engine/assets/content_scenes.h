#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// Scenes of the content pack: <assetsRoot>/Scenes/NAME.scene holds {"roots": [entries]} in the
// template format; references there start at a root's name ("Main/Player").
class ContentScenes {
 public:
  // Makes SceneManager build scenes from the content pack (the game calls this at start-up;
  // the first use of Resources in a world does it when no builder is set).
  static void Install();
  static void InstallIfUnset();
  // Builds the scene's objects; false when the pack has no such scene.
  static bool Build(const std::string& name, Scene& scene);
  // The same, building the roots into any scene (the content check uses the template space,
  // where nothing wakes) and listing them in `roots`.
  static bool BuildInto(const std::string& name, Scene& scene, std::vector<GameObject*>* roots);
  static bool Exists(const std::string& name);
  // Names of the scenes in the pack, sorted.
  static std::vector<std::string> List();
};

}  // namespace engine
