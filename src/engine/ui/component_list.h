#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// An ordered set of weak handles; destroyed entries drop out when read.
template <class T>
class ComponentList {
 public:
  void Add(T* item) {
    if (!item || Contains(item)) return;
    items_.emplace_back(item);
  }
  void Remove(T* item) {
    std::erase_if(items_, [item](const Ref<T>& r) { return r.get() == item || !r; });
  }
  bool Contains(const T* item) const {
    return std::any_of(items_.begin(), items_.end(),
                       [item](const Ref<T>& r) { return r.get() == item; });
  }
  // A snapshot, so callers may add or remove while walking it.
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(items_.size());
    for (auto& r : items_)
      if (T* t = r.get()) out.push_back(t);
    return out;
  }
  void Clear() { items_.clear(); }
  size_t size() const { return items_.size(); }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace engine
