/*
 * Ties an enum to a table of names and integer values, found at compile time through an overload
 * of EngineEnumNames that the macro defines. EnumNames fetches the table as a span, empty for an
 * enum without one, and the lookup functions search it.
 */
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct EnumEntry {
  // Only a view, so the text must outlive the table, as string literals do.
  std::string_view name;
  int value;
};

// An enum gets names by declaring, in its own namespace:
//   ENGINE_ENUM_NAMES(PlayState, {"eNon", 0}, {"ePlaying", 1});
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) {
  { EngineEnumNames(e) } -> std::convertible_to<std::span<const EnumEntry>>;
};

template <class E>
std::span<const EnumEntry> EnumNames() {
  if constexpr (NamedEnum<E>) {
    // The null pointer only selects the overload by its type.
    return EngineEnumNames(static_cast<E*>(nullptr));
  } else {
    return {};
  }
}

std::optional<int> EnumValueOf(std::span<const EnumEntry> names, std::string_view name,
                               bool ignoreCase);
std::string EnumNameOf(std::span<const EnumEntry> names, int value);

}  // namespace engine

// The table is static because the returned span points into it.
#define ENGINE_ENUM_NAMES(Enum, ...)                                            \
  inline std::span<const ::engine::EnumEntry> EngineEnumNames(Enum*) {          \
    static const ::engine::EnumEntry table[] = {__VA_ARGS__};                   \
    return table;                                                               \
  }
