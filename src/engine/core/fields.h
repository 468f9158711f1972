/*
 * Lets one visitor read or write the fields of any record without knowing its C++ type. A record's
 * Fields method calls the visitor with a name and a member; operator() wraps the member with
 * MakeFieldRef, which picks a variant alternative at compile time, and passes it to the virtual
 * Visit. Plain values travel as pointers, compound ones as closures, and those of lists and maps
 * call MakeFieldRef again for their items. A FieldRef refers to the original member, so it must
 * not outlive it.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"

namespace engine {

// FieldRef holds only pointers to these types, so declarations are enough here.
struct Vector2;
struct Vector3;
struct Vector4;
struct Color;
struct Quaternion;
struct Rect;
class AnimationCurve;
class Gradient;
class EventListBase;
class FieldVisitor;
struct FieldRef;

// Type-erased views of compound fields, so that one visitor serves every record type.
struct EnumField {
  std::span<const EnumEntry> names;
  std::function<int()> get;
  std::function<void(int)> set;
};

// Call at again after resize: growing a vector can move its items and leave earlier references
// dangling.
struct ListField {
  std::function<size_t()> size;
  std::function<void(size_t)> resize;
  std::function<FieldRef(size_t)> at;
};

struct MapField {
  std::function<std::vector<std::string>()> keys;  // in iteration order
  std::function<FieldRef(const std::string&)> at;  // inserts when missing
  std::function<void()> clear;
};

struct RecordField {
  std::function<void(FieldVisitor&)> fields;
};

// A handle field: an object or component (inside the same template) or an asset.
struct ObjectField {
  const TypeInfo* type = nullptr;
  std::function<Object*()> get;
  std::function<void(Object*)> set;
};

struct FieldRef {
  std::variant<bool*, int*, int64_t*, uint32_t*, float*, double*, std::string*, Vector2*, Vector3*,
               Vector4*, Color*, Quaternion*, Rect*, AnimationCurve*, Gradient*, EnumField,
               ListField, MapField, RecordField, ObjectField, EventListBase*>
      value;
};

template <class T>
concept HasFieldsMember = requires(T& t, FieldVisitor& v) { t.Fields(v); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
// Only maps with std::string keys match, as MapField addresses its items by string.
template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};

template <class T>
FieldRef MakeFieldRef(T& value);

// Walks the serialised fields of a record. Implementations handle FieldRef alternatives.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, FieldRef field) = 0;

  template <class T>
  void operator()(std::string_view name, T& value) {
    Visit(name, MakeFieldRef(value));
  }
};

template <class T>
FieldRef MakeFieldRef(T& value) {
  if constexpr (std::is_enum_v<T>) {
    // An enum without a name table gets an empty names span and can still be read and set by
    // number.
    return {EnumField{EnumNames<T>(), [&value] { return static_cast<int>(value); },
                      [&value](int v) { value = static_cast<T>(v); }}};
  } else if constexpr (IsRef<T>::value) {
    using E = typename T::element_type;
    // An object of the wrong type fails the cast and leaves the handle null.
    return {ObjectField{&E::StaticType(), [&value]() -> Object* { return value.get(); },
                        [&value](Object* o) { value = T(dynamic_cast<E*>(o)); }}};
  } else if constexpr (IsVector<T>::value) {
    return {ListField{[&value] { return value.size(); }, [&value](size_t n) { value.resize(n); },
                      [&value](size_t i) { return MakeFieldRef(value[i]); }}};
  } else if constexpr (IsStringMap<T>::value) {
    return {MapField{[&value] {
                       std::vector<std::string> keys;
                       for (auto& kv : value) keys.push_back(kv.first);
                       return keys;
                     },
                     [&value](const std::string& k) { return MakeFieldRef(value[k]); },
                     [&value] { value.clear(); }}};
  } else if constexpr (std::is_base_of_v<EventListBase, T>) {
    // Passed as the base class, so a visitor handles event lists alike whatever their argument
    // types.
    return {static_cast<EventListBase*>(&value)};
  } else if constexpr (HasFieldsMember<T> && !std::is_base_of_v<Object, T>) {
    // Types derived from Object do not count as nested records; a record refers to them through a
    // Ref, handled above.
    return {RecordField{[&value](FieldVisitor& v) { value.Fields(v); }}};
  } else if constexpr (std::is_same_v<T, short> || std::is_same_v<T, unsigned short> ||
                       std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>) {
    // The condition depends on T, so it fails only when one of these narrow types is really used
    // as a field.
    static_assert(sizeof(T) == 0, "use int fields");
  } else {
    // The pointer type must convert to one of the FieldRef alternatives, otherwise this does not
    // compile.
    return {&value};
  }
}

// Visits the fields of any record: an Object (virtual) or a plain struct with a Fields member.
template <class T>
void VisitFields(T& record, FieldVisitor& visitor) {
  record.Fields(visitor);
}

}  // namespace engine
