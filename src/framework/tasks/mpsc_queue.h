#pragma once
#include <atomic>
#include <utility>

namespace framework {

// Lock-free first-in-first-out queue for many producer threads and one consumer thread
// (intrusive list with a stub node). A push whose link is not yet published reads as not
// there: the consumer takes it at its next pop.
template <class T>
class MpscQueue {
 public:
  using value_type = T;

  MpscQueue() : head_(new Node()), tail_(head_.load()) {}
  ~MpscQueue() {
    T ignored;
    while (TryPop(ignored)) {
    }
    delete tail_;
  }
  MpscQueue(const MpscQueue&) = delete;
  MpscQueue& operator=(const MpscQueue&) = delete;

  // Any thread.
  void Push(T value) {
    Node* node = new Node(std::move(value));
    Node* previous = head_.exchange(node, std::memory_order_acq_rel);
    previous->next.store(node, std::memory_order_release);
  }

  // Where the queue ends now: TryPopUpTo(mark) takes nothing pushed after this call.
  class Mark {
    friend class MpscQueue;
    const void* node_ = nullptr;
  };
  // The consumer thread only.
  Mark End() const {
    Mark m;
    m.node_ = head_.load(std::memory_order_acquire);
    return m;
  }
  // The consumer thread only: TryPop, but false once the item at `mark` has been taken.
  bool TryPopUpTo(T& out, const Mark& mark) {
    if (tail_ == mark.node_) return false;
    return TryPop(out);
  }

  // The consumer thread only.
  bool TryPop(T& out) {
    Node* tail = tail_;
    Node* next = tail->next.load(std::memory_order_acquire);
    if (!next) return false;
    out = std::move(next->value);
    next->value = T();
    tail_ = next;
    delete tail;
    return true;
  }

 private:
  struct Node {
    Node() = default;
    explicit Node(T v) : value(std::move(v)) {}
    std::atomic<Node*> next{nullptr};
    T value{};
  };
  std::atomic<Node*> head_;
  Node* tail_;
};

}  // namespace framework
