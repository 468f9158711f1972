/*
 * Tests bit flags: whether an enum value or a layer mask holds all the bits of another, or whether
 * a mask includes one layer index.
 */
#pragma once
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "engine/scene/layer_mask.h"

class EnumExtensions {
 public:
  // Mixed enumeration types raise, as the game's code expects an argument error for them.
  template <class E, class F>
    requires std::is_enum_v<E> && std::is_enum_v<F>
  static bool HasFlag(E self, F flag) {
    if constexpr (!std::is_same_v<E, F>) {
      throw std::invalid_argument("传入的Enum类型不符");
    } else {
      auto s = static_cast<int64_t>(self), f = static_cast<int64_t>(flag);
      // Every bit of f must be set: s = 5 and f = 6 share only 4, so the result is false.
      return (s & f) == f;
    }
  }

  static bool HasLayer(engine::LayerMask self, engine::LayerMask layer) {
    return (self.value & layer.value) == layer.value;
  }

  static bool HasLayer(engine::LayerMask self, int layer) {
    if (self.value == -1) return true;
    if (self.value == 0) return false;
    // Wraps the index into 0..31 so that the shift stays in range: 33 becomes 1 and -1 becomes 31.
    unsigned bit = static_cast<unsigned>(((layer % 32) + 32) % 32);
    return (static_cast<uint32_t>(self.value) >> bit) & 1u;
  }
};
