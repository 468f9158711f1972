/*
 * Gathers stateless helpers: fetching a component or adding it when absent, small container
 * operations, animator state tests, and compile-time questions about list and map types. The
 * traits in framework::detail answer the last group; ExtensionClass strips const and volatile
 * before asking them, since the container specialisations match unqualified types only. The
 * Transform overloads of GetOrAdd forward to the GameObject ones, and a null object gives null in
 * both.
 */
#pragma once
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/anim/animator_state_info.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace framework::detail {
// The base case is true for built-in arrays only. The specialisations add std::vector and
// std::array, so a std::deque does not count as a list.
template <class T>
struct IsListTrait : std::is_array<T> {};
template <class E, class A>
struct IsListTrait<std::vector<E, A>> : std::true_type {};
template <class E, size_t N>
struct IsListTrait<std::array<E, N>> : std::true_type {};

// int[3] gives int, and int[2][3] gives int[3], as one extent is removed. A type that is no list
// comes back unchanged, so check IsListTrait first.
template <class T>
struct IsListTraitElement {
  using type = std::remove_extent_t<T>;
};
template <class E, class A>
struct IsListTraitElement<std::vector<E, A>> {
  using type = E;
};
template <class E, size_t N>
struct IsListTraitElement<std::array<E, N>> {
  using type = E;
};

// The void members let the key and value aliases compile for a type that is no map.
template <class T>
struct IsMapTrait : std::false_type {
  using key = void;
  using value_type = void;
};
template <class K, class V, class C, class A>
struct IsMapTrait<std::map<K, V, C, A>> : std::true_type {
  using key = K;
  using value_type = V;
};
template <class K, class V, class H, class E, class A>
struct IsMapTrait<std::unordered_map<K, V, H, E, A>> : std::true_type {
  using key = K;
  using value_type = V;
};
}  // namespace framework::detail

// Small helpers on components and containers. Type tests are compile-time traits here.
class ExtensionClass {
 public:
  template <class T>
  static T* GetOrAdd(engine::GameObject* obj) {
    return obj ? obj->GetOrAddComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetOrAdd(engine::Transform* obj) {
    return obj ? GetOrAdd<T>(obj->gameObject()) : nullptr;
  }
  static engine::Component* GetOrAdd(engine::GameObject* obj, const engine::TypeInfo& type) {
    if (!obj) return nullptr;
    // Looks before adding, so an existing component is returned and no second one is made.
    engine::Component* c = obj->GetComponent(type);
    return c ? c : obj->AddComponent(type);
  }
  static engine::Component* GetOrAdd(engine::Transform* obj, const engine::TypeInfo& type) {
    return obj ? GetOrAdd(obj->gameObject(), type) : nullptr;
  }

  // Add-or-replace: a repeated key keeps the last value.
  template <class Map, class K, class V>
  static void TryAddEx(Map& dic, K&& key, V&& value) {
    dic.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
  }

  template <class Set, class V>
  static void TryAdd(Set& hashSet, V&& value) {
    // An equal element already in the set stays, and value is then not moved from.
    if (hashSet.find(value) == hashSet.end()) hashSet.insert(std::forward<V>(value));
  }

  template <class T>
  static std::vector<T> AddItem(const std::vector<T>& thisArray, const T& theNeedle) {
    // Works on a copy: the caller's vector keeps its size and the cost grows with its length.
    std::vector<T> out(thisArray);
    out.push_back(theNeedle);
    return out;
  }

  template <class List, class T>
  static bool ContainsItem(const List& theList, const T& theNeedle) {
    for (const auto& item : theList)
      if (theNeedle == item) return true;
    return false;
  }

  static bool HIsTag(const engine::AnimatorStateInfo& state, int tagHash) { return state.tagHash == tagHash; }
  // Matches the short name hash or the full path hash.
  static bool HIsName(const engine::AnimatorStateInfo& state, int nameHash) {
    return nameHash == state.shortNameHash || nameHash == state.fullPathHash;
  }

  // A list type: an array or a sequence container of one element type.
  template <class T>
  static constexpr bool IsIList() {
    // References are not stripped, so std::vector<int>& gives false where const std::vector<int>
    // gives true.
    return framework::detail::IsListTrait<std::remove_cv_t<T>>::value;
  }
  template <class T>
  using ListElementType = typename framework::detail::IsListTraitElement<std::remove_cv_t<T>>::type;

  template <class T>
  static constexpr bool IsDictionary() {
    return framework::detail::IsMapTrait<std::remove_cv_t<T>>::value;
  }
  template <class T>
  using DictionaryKeyType = typename framework::detail::IsMapTrait<std::remove_cv_t<T>>::key;
  template <class T>
  using DictionaryValueType = typename framework::detail::IsMapTrait<std::remove_cv_t<T>>::value_type;

};
