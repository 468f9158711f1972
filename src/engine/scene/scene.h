#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene and its root objects, in order.
class Scene {
 public:
  explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  bool IsValid() const { return true; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  // Template space: objects here are data, never awake and never found by searches.
  bool isTemplateSpace() const { return templateSpace_; }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);
  std::string name_;
  std::string path_;
  int handle_ = 0;
  int buildIndex_ = -1;
  bool loaded_ = true;
  bool templateSpace_ = false;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
