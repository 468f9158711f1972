/*
 * Holds one to ten values in separate public fields, with one specialisation per count, because a
 * parameter pack cannot give each field its own name. Each form either value-initialises its
 * fields or takes all the values at once and moves them into place. Copying and moving are
 * implicit, so a bundle can do what its field types can. Other counts match only the declaration
 * and cannot be instantiated.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <utility>

// Value bundles of one to ten fields named t1..t10, in the order of their type parameters.
// Only the two-field form compares and hashes; the game relies on neither.
template <class... T>
struct ParamStruct;

template <class T1>
struct ParamStruct<T1> {
  T1 t1{};

  ParamStruct() = default;
  // explicit stops a bare T1 from turning into a bundle unnoticed. The larger forms omit it, so a
  // braced list such as {1, 2} can convert to one.
  explicit ParamStruct(T1 _t1) : t1(std::move(_t1)) {}
};

template <class T1, class T2>
struct ParamStruct<T1, T2> {
  T1 t1{};
  T2 t2{};

  ParamStruct() = default;
  ParamStruct(T1 _t1, T2 _t2) : t1(std::move(_t1)), t2(std::move(_t2)) {}

  // Members of a template are compiled on use, so a field type needs == only where bundles are
  // compared, and std::hash only where they are hashed.
  bool Equals(const ParamStruct& other) const { return t1 == other.t1 && t2 == other.t2; }
  friend bool operator==(const ParamStruct& a, const ParamStruct& b) { return a.Equals(b); }
  friend bool operator!=(const ParamStruct& a, const ParamStruct& b) { return !a.Equals(b); }
  std::size_t GetHashCode() const {
    std::size_t h1 = std::hash<T1>{}(t1), h2 = std::hash<T2>{}(t2);
    // Mixes the hashes so that order counts: with h1 = 1 and h2 = 0 the result ends in hex 54,
    // with the two swapped in 16. The sum may wrap, which is well defined for unsigned values.
    return h1 ^ (h2 + 0x9e3779b97f4a7c15ULL + (h1 << 6) + (h1 >> 2));
  }
};

// From three fields on there is no == and no hash, so comparing two such bundles does not compile.
template <class T1, class T2, class T3>
struct ParamStruct<T1, T2, T3> {
  T1 t1{};
  T2 t2{};
  T3 t3{};

  ParamStruct() = default;
  ParamStruct(T1 _t1, T2 _t2, T3 _t3) : t1(std::move(_t1)), t2(std::move(_t2)), t3(std::move(_t3)) {}
};

template <class T1, class T2, class T3, class T4>
struct ParamStruct<T1, T2, T3, T4> {
  T1 t1{};
  T2 t2{};
  T3 t3{};
  T4 t4{};

  ParamStruct() = default;
  // Arguments go to fields by position. When neighbouring types are the same, swapped arguments
  // still compile.
  ParamStruct(T1 _t1, T2 _t2, T3 _t3, T4 _t4) : t1(std::move(_t1)), t2(std::move(_t2)), t3(std::move(_t3)), t4(std::move(_t4)) {}
};

template <class T1, class T2, class T3, class T4, class T5>
struct ParamStruct<T1, T2, T3, T4, T5> {
  T1 t1{};
  T2 t2{};
  T3 t3{};
  T4 t4{};
  T5 t5{};

  ParamStruct() = default;
  // Parameters are taken by value and then moved: a named argument costs a copy and a move, and a
  // move-only type such as std::unique_ptr can be passed in.
  ParamStruct(T1 _t1, T2 _t2, T3 _t3, T4 _t4, T5 _t5) : t1(std::move(_t1)), t2(std::move(_t2)), t3(std::move(_t3)), t4(std::move(_t4)), t5(std::move(_t5)) {}
};

template <class T1, class T2, class T3, class T4, class T5, class T6>
struct ParamStruct<T1, T2, T3, T4, T5, T6> {
  T1 t1{};
  T2 t2{};
  T3 t3{};
  T4 t4{};
  T5 t5{};
  T6 t6{};

  ParamStruct() = default;
  // The initialisers follow the declaration order of the fields, which is the order C++ runs them
  // in whatever the list says.
  ParamStruct(T1 _t1, T2 _t2, T3 _t3, T4 _t4, T5 _t5, T6 _t6) : t1(std::move(_t1)), t2(std::move(_t2)), t3(std::move(_t3)), t4(std::move(_t4)), t5(std::move(_t5)), t6(std::move(_t6)) {}
};

template <class T1, class T2, class T3, class T4, class T5, class T6, class T7>
struct ParamStruct<T1, T2, T3, T4, T5, T6, T7> {
  T1 t1{};
  T2 t2{};
  T3 t3{};
  T4 t4{};
  T5 t5{};
  T6 t6{};
  T7 t7{};

  ParamStruct() = default;
  ParamStruct(T1 _t1, T2 _t2, T3 _t3, T4 _t4, T5 _t5, T6 _t6, T7 _t7) : t1(std::move(_t1)), t2(std::move(_t2)), t3(std::move(_t3)), t4(std::move(_t4)), t5(std::move(_t5)), t6(std::move(_t6)), t7(std::move(_t7)) {}
};

// One move-only field makes the whole bundle move-only.
template <class T1, class T2, class T3, class T4, class T5, class T6, class T7, class T8>
struct ParamStruct<T1, T2, T3, T4, T5, T6, T7, T8> {
  T1 t1{};
  T2 t2{};
  T3 t3{};
  T4 t4{};
  T5 t5{};
  T6 t6{};
  T7 t7{};
  T8 t8{};

  ParamStruct() = default;
  ParamStruct(T1 _t1, T2 _t2, T3 _t3, T4 _t4, T5 _t5, T6 _t6, T7 _t7, T8 _t8) : t1(std::move(_t1)), t2(std::move(_t2)), t3(std::move(_t3)), t4(std::move(_t4)), t5(std::move(_t5)), t6(std::move(_t6)), t7(std::move(_t7)), t8(std::move(_t8)) {}
};

// As the fields are public and declared in order, a structured binding can unpack them; it must
// name all nine.
template <class T1, class T2, class T3, class T4, class T5, class T6, class T7, class T8, class T9>
struct ParamStruct<T1, T2, T3, T4, T5, T6, T7, T8, T9> {
  T1 t1{};
  T2 t2{};
  T3 t3{};
  T4 t4{};
  T5 t5{};
  T6 t6{};
  T7 t7{};
  T8 t8{};
  T9 t9{};

  ParamStruct() = default;
  ParamStruct(T1 _t1, T2 _t2, T3 _t3, T4 _t4, T5 _t5, T6 _t6, T7 _t7, T8 _t8, T9 _t9) : t1(std::move(_t1)), t2(std::move(_t2)), t3(std::move(_t3)), t4(std::move(_t4)), t5(std::move(_t5)), t6(std::move(_t6)), t7(std::move(_t7)), t8(std::move(_t8)), t9(std::move(_t9)) {}
};

// The largest form; an eleventh field would need a specialisation of its own.
template <class T1, class T2, class T3, class T4, class T5, class T6, class T7, class T8, class T9, class T10>
struct ParamStruct<T1, T2, T3, T4, T5, T6, T7, T8, T9, T10> {
  T1 t1{};
  T2 t2{};
  T3 t3{};
  T4 t4{};
  T5 t5{};
  T6 t6{};
  T7 t7{};
  T8 t8{};
  T9 t9{};
  T10 t10{};

  ParamStruct() = default;
  ParamStruct(T1 _t1, T2 _t2, T3 _t3, T4 _t4, T5 _t5, T6 _t6, T7 _t7, T8 _t8, T9 _t9, T10 _t10) : t1(std::move(_t1)), t2(std::move(_t2)), t3(std::move(_t3)), t4(std::move(_t4)), t5(std::move(_t5)), t6(std::move(_t6)), t7(std::move(_t7)), t8(std::move(_t8)), t9(std::move(_t9)), t10(std::move(_t10)) {}
};

// Lets the two-field form be a key in unordered containers, with a hash that agrees with its ==.
// For other counts std::hash stays disabled, so using one as such a key does not compile.
template <class T1, class T2>
struct std::hash<ParamStruct<T1, T2>> {
  std::size_t operator()(const ParamStruct<T1, T2>& p) const { return p.GetHashCode(); }
};
