#pragma once
#include <map>
#include <vector>

#include "framework/core/h_action.h"

// One callback table of a view, panel or widget: actions under the index their owner handed
// out (one counter per owner, shared by its tables). Runs in index order; an action removed
// while the table runs is skipped, one added meanwhile waits for the next run.
class CallbackTable {
 public:
  void Add(int index, H_Action<> action) { actions_.insert_or_assign(index, std::move(action)); }
  void Remove(int index) { actions_.erase(index); }
  bool Contains(int index) const { return actions_.count(index) != 0; }
  size_t size() const { return actions_.size(); }

  void Run() const {
    std::vector<int> indexes;
    indexes.reserve(actions_.size());
    for (const auto& entry : actions_) indexes.push_back(entry.first);
    for (int index : indexes) {
      auto it = actions_.find(index);
      if (it == actions_.end()) continue;
      H_Action<> action = it->second;  // the table may change while it runs
      action();
    }
  }

 private:
  std::map<int, H_Action<>> actions_;
};
