#pragma once
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/delegate.h"

namespace engine {

template <class Sig>
class Event;

// Multicast delegate. += appends (twice means called twice), -= removes the last equal
// registration; a raise calls the list as it was when the raise began; dead targets are
// skipped and dropped. The list is copy-on-write so raising does not allocate.
template <class... A>
class Event<void(A...)> {
 public:
  using Handler = Delegate<void(A...)>;

  Event& operator+=(Handler h) {
    if (!h) return *this;
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    next->push_back(std::move(h));
    list_ = std::move(next);
    return *this;
  }

  Event& operator-=(const Handler& h) {
    if (!list_) return *this;
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == h) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = next->empty() ? nullptr : std::move(next);
        break;
      }
    }
    return *this;
  }

  template <class... Args>
  void Invoke(Args&&... args) {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    bool sawDead = false;
    for (const Handler& h : *snapshot) {
      if (!h.IsAlive()) {
        sawDead = true;
        continue;
      }
      h(args...);
    }
    if (sawDead) DropDead();
  }
  // Like Invoke, but a handler that throws is handed to `onError` with its exception and the
  // handlers after it still run.
  template <class OnError, class... Args>
  void InvokeGuarded(OnError&& onError, Args&&... args) {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    bool sawDead = false;
    for (const Handler& h : *snapshot) {
      if (!h.IsAlive()) {
        sawDead = true;
        continue;
      }
      try {
        h(args...);
      } catch (...) {
        onError(std::current_exception());
      }
    }
    if (sawDead) DropDead();
  }
  template <class... Args>
  void operator()(Args&&... args) {
    Invoke(std::forward<Args>(args)...);
  }

  bool empty() const { return !list_ || list_->empty(); }
  size_t size() const { return list_ ? list_->size() : 0; }
  void Clear() { list_.reset(); }
  bool Contains(const Handler& h) const {
    if (!list_) return false;
    for (auto& x : *list_)
      if (x == h) return true;
    return false;
  }

 private:
  using List = std::vector<Handler>;
  void DropDead() {
    if (!list_) return;
    auto next = std::make_shared<List>();
    for (auto& h : *list_)
      if (h.IsAlive()) next->push_back(h);
    list_ = next->empty() ? nullptr : std::move(next);
  }
  std::shared_ptr<const List> list_;
};

}  // namespace engine
