/*
 * Defines the two-field and three-field forms of a bundle that cannot be copied, so its address
 * can serve as its identity. Any other field count matches only the bare declaration and cannot be
 * instantiated.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

// Reference bundles of two or three fields: held through std::shared_ptr, they compare by
// their fields and hash by identity (the address of the bundle).
template <class... T>
class ParamClass;

template <class T1, class T2>
class ParamClass<T1, T2> {
 public:
  T1 t1{};
  T2 t2{};

  ParamClass() = default;
  ParamClass(T1 _t1, T2 _t2) : t1(std::move(_t1)), t2(std::move(_t2)) {}
  // Deleting the copies also suppresses the implicit moves, so a bundle keeps one address, and
  // with it one hash, for life.
  ParamClass(const ParamClass&) = delete;
  ParamClass& operator=(const ParamClass&) = delete;

  friend bool operator==(const ParamClass& a, const ParamClass& b) {
    // Applies to the bundles themselves: == on two std::shared_ptr handles compares the pointers,
    // so dereference them first.
    return a.t1 == b.t1 && a.t2 == b.t2;
  }
  friend bool operator!=(const ParamClass& a, const ParamClass& b) { return !(a == b); }
  std::size_t GetHashCode() const { return std::hash<const void*>{}(this); }
};

template <class T1, class T2, class T3>
class ParamClass<T1, T2, T3> {
 public:
  T1 t1{};
  T2 t2{};
  T3 t3{};

  ParamClass() = default;
  ParamClass(T1 _t1, T2 _t2, T3 _t3) : t1(std::move(_t1)), t2(std::move(_t2)), t3(std::move(_t3)) {}
  ParamClass(const ParamClass&) = delete;
  ParamClass& operator=(const ParamClass&) = delete;

  friend bool operator==(const ParamClass& a, const ParamClass& b) {
    return a.t1 == b.t1 && a.t2 == b.t2 && a.t3 == b.t3;
  }
  friend bool operator!=(const ParamClass& a, const ParamClass& b) { return !(a == b); }
  std::size_t GetHashCode() const { return std::hash<const void*>{}(this); }
};

template <class... T>
struct std::hash<ParamClass<T...>> {
  // Serves both forms by forwarding to the member function.
  std::size_t operator()(const ParamClass<T...>& p) const { return p.GetHashCode(); }
};
