#pragma once
#include <map>
#include <utility>
#include <vector>

#include "framework/core/h_action.h"
#include "framework/core/param_struct.h"

// One of UIHelper's per-view callback registries: view id -> (registration number, callback)
// entries. A view's list is made on its first registration and kept when it empties.
template <class... A>
class ViewCallbackRegistry {
 public:
  using Entry = ParamStruct<int, H_Action<A...>>;

  void Add(int viewID, int number, H_Action<A...> callback) {
    lists_[viewID].push_back(Entry(number, std::move(callback)));
  }
  // Every entry of the number, walking from the last to the first.
  void Remove(int viewID, int number) {
    auto it = lists_.find(viewID);
    if (it == lists_.end()) return;
    auto& list = it->second;
    for (size_t i = list.size(); i-- > 0;)
      if (list[i].t1 == number) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // In list order while the index is below the list's current length: entries added during
  // the pass are reached in it.
  void Raise(int viewID, const A&... args) {
    auto it = lists_.find(viewID);
    if (it == lists_.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
      H_Action<A...> callback = list[i].t2;  // the list may change while it runs
      callback(args...);
    }
  }
  const std::vector<Entry>* Find(int viewID) const {
    auto it = lists_.find(viewID);
    return it == lists_.end() ? nullptr : &it->second;
  }

 private:
  std::map<int, std::vector<Entry>> lists_;
};
