/*
 * Hands out small finger numbers for platform pointer keys from one map, so a number is in use
 * exactly as long as its key is stored.
 */
#include "engine/backend/pointer_ids.h"

#include <set>

namespace engine {

int PointerIds::Press(int64_t key) {
  if (auto it = ids_.find(key); it != ids_.end()) return it->second;
  std::set<int> used;
  for (auto& [k, id] : ids_) used.insert(id);
  // With 0 and 2 held, the search stops at 1.
  int id = 0;
  while (used.count(id)) ++id;
  ids_.emplace(key, id);
  return id;
}

std::optional<int> PointerIds::Find(int64_t key) const {
  auto it = ids_.find(key);
  if (it == ids_.end()) return std::nullopt;
  return it->second;
}

std::optional<int> PointerIds::Release(int64_t key) {
  auto it = ids_.find(key);
  if (it == ids_.end()) return std::nullopt;
  int id = it->second;
  ids_.erase(it);
  return id;
}

}  // namespace engine
