/*
 * Finds the objects that paths in a content file name, counts and logs the file's problems, and
 * runs the steps left until it is built. Fail also counts as an error, so a failed file shows up
 * in both errorCount and failed.
 */
#include "engine/assets/content_context.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

GameObject* ContentContext::FindObject(std::string_view path) const {
  if (root) {
    if (path.empty() || path == ".") return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  if (sceneFile) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Roots can share a name, so one that lacks the child does not end the search: the next root
    // of that name is tried.
    for (GameObject* r : sceneRoots) {
      if (!IsAlive(r) || r->name() != first) continue;
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
  }
  return nullptr;
}

std::string ContentContext::Format(std::string_view where, std::string_view message) const {
  std::string s = source_;
  if (!where.empty()) s += ": " + std::string(where);
  return s + ": " + std::string(message);
}

void ContentContext::Error(std::string_view where, std::string_view message) {
  ++errors_;
  Log::Error(Format(where, message));
}

void ContentContext::Warning(std::string_view where, std::string_view message) {
  ++warnings_;
  Log::Warning(Format(where, message));
}

void ContentContext::Fail(std::string_view where, std::string_view message) {
  failed_ = true;
  Error(where, message);
}

void ContentContext::ResolveDeferred() {
  // A step may defer more; run until none are left.
  for (size_t i = 0; i < deferred_.size(); ++i) {
    // Moved out before it runs, since a step that defers another can make the vector reallocate
    // under it.
    auto step = std::move(deferred_[i]);
    step();
  }
  deferred_.clear();
}

}  // namespace engine
