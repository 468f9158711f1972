#pragma once
#include <algorithm>
#include <cstddef>
#include <type_traits>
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
  // While a walk is under way the entry is only emptied, so the walk's indices stay valid.
  void Remove(T* item) {
    if (walking_ > 0) {
      for (Ref<T>& r : items_)
        if (r.get() == item) r = Ref<T>();
      return;
    }
    std::erase_if(items_, [item](const Ref<T>& r) { return r.get() == item || !r; });
  }
  bool Contains(const T* item) const {
    return item && std::any_of(items_.begin(), items_.end(),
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
  // Calls fn(T*) on each live entry in order without copying the list, for the per-frame walks.
  // `fn` may add or remove entries: one added is not visited in this walk, one removed (or
  // destroyed) before its turn is skipped. When fn returns bool, false ends the walk.
  template <class Fn>
  void ForEach(Fn&& fn) {
    ++walking_;
    struct Done {
      ComponentList* list;
      ~Done() {
        if (--list->walking_ == 0) std::erase_if(list->items_, [](const Ref<T>& r) { return !r; });
      }
    } done{this};
    const size_t count = items_.size();
    for (size_t i = 0; i < count && i < items_.size(); ++i) {
      T* t = items_[i].get();
      if (!t) continue;
      if constexpr (std::is_same_v<std::invoke_result_t<Fn&, T*>, bool>) {
        if (!fn(t)) return;
      } else {
        fn(t);
      }
    }
  }
  // During a walk the entries are emptied; the walk then ends.
  void Clear() {
    if (walking_ > 0)
      for (Ref<T>& r : items_) r = Ref<T>();
    else
      items_.clear();
  }
  size_t size() const { return items_.size(); }

 private:
  std::vector<Ref<T>> items_;
  int walking_ = 0;
};

}  // namespace engine
