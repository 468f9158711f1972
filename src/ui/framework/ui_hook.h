#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/h_action.h"

// A multicast hook through which overlay screens offer a service. Subscribing swaps the list
// atomically (compare-and-exchange), so it may happen on any thread; raising calls the
// callbacks of the list current at that moment, in subscription order, on the caller's thread.
template <class... A>
class UIHook {
 public:
  using Callback = H_Action<A...>;

  UIHook() = default;
  UIHook(const UIHook&) = delete;
  UIHook& operator=(const UIHook&) = delete;

  UIHook& operator+=(Callback callback) {
    Change([&](List& list) { list.push_back(callback); });
    return *this;
  }
  // Removes the last subscription equal to `callback`.
  UIHook& operator-=(const Callback& callback) {
    Change([&](List& list) {
      for (size_t i = list.size(); i-- > 0;)
        if (list[i] == callback) {
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
          return;
        }
    });
    return *this;
  }
  void Clear() { list_.store(nullptr); }

  void Raise(A... args) const {
    std::shared_ptr<const List> list = list_.load();
    if (!list) return;
    for (const Callback& callback : *list) callback(args...);
  }
  size_t size() const {
    std::shared_ptr<const List> list = list_.load();
    return list ? list->size() : 0;
  }
  bool empty() const { return size() == 0; }

 private:
  using List = std::vector<Callback>;
  template <class F>
  void Change(F&& change) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(seen ? *seen : List{});
      change(*next);
      std::shared_ptr<const List> published = std::move(next);
      if (list_.compare_exchange_weak(seen, published)) return;
    }
  }
  std::atomic<std::shared_ptr<const List>> list_;
};
