#pragma once
#include <memory>
#include <vector>

namespace framework {

// A stack of reusable objects: New pops one or makes one; Store pushes it back as it is.
template <class T>
class ObjectPool {
 public:
  std::unique_ptr<T> New() {
    if (m_objectStack.empty()) return std::make_unique<T>();
    std::unique_ptr<T> t = std::move(m_objectStack.back());
    m_objectStack.pop_back();
    return t;
  }
  void Store(std::unique_ptr<T> t) {
    if (t) m_objectStack.push_back(std::move(t));
  }
  size_t Count() const { return m_objectStack.size(); }

 private:
  std::vector<std::unique_ptr<T>> m_objectStack;
};

}  // namespace framework
