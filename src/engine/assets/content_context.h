#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The state of reading one content file: where its references resolve, the steps left for when
// the whole file is built, and what went wrong. Every problem is logged with the file's name.
class ContentContext {
 public:
  explicit ContentContext(std::string source) : source_(std::move(source)) {}
  ContentContext(const ContentContext&) = delete;
  ContentContext& operator=(const ContentContext&) = delete;

  const std::string& source() const { return source_; }

  // {"ref": path} resolves below `root` ("" or "." is the root itself) in a template, or from
  // the file's root objects ("Main/Child") in a scene file. Neither: references are errors.
  GameObject* root = nullptr;
  bool sceneFile = false;
  std::vector<GameObject*> sceneRoots;
  bool CanResolveReferences() const { return root || sceneFile; }
  GameObject* FindObject(std::string_view path) const;

  void Error(std::string_view where, std::string_view message);
  void Warning(std::string_view where, std::string_view message);
  // The file cannot be used at all (not an object, a template cycle, ...).
  void Fail(std::string_view where, std::string_view message);
  int errorCount() const { return errors_; }
  int warningCount() const { return warnings_; }
  bool failed() const { return failed_; }

  // Runs once the whole file is built (references need every object to exist).
  void Defer(std::function<void()> step) { deferred_.push_back(std::move(step)); }
  void ResolveDeferred();

 private:
  std::string Format(std::string_view where, std::string_view message) const;
  std::string source_;
  int errors_ = 0;
  int warnings_ = 0;
  bool failed_ = false;
  std::vector<std::function<void()>> deferred_;
};

}  // namespace engine
