#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Which pairs of the 32 layers collide; everything does by default. Layers outside 0..31 never
// collide with anything.
class LayerCollisionMatrix {
 public:
  static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < 32; }

  constexpr LayerCollisionMatrix() { rows_.fill(~0u); }

  constexpr void SetIgnore(int a, int b, bool ignore) {
    if (!IsValidLayer(a) || !IsValidLayer(b)) return;
    Set(a, b, !ignore);
    Set(b, a, !ignore);
  }
  constexpr bool Collides(int a, int b) const {
    if (!IsValidLayer(a) || !IsValidLayer(b)) return false;
    return (rows_[static_cast<size_t>(a)] >> b) & 1u;
  }

 private:
  constexpr void Set(int row, int col, bool on) {
    uint32_t bit = 1u << col;
    auto& r = rows_[static_cast<size_t>(row)];
    r = on ? (r | bit) : (r & ~bit);
  }
  std::array<uint32_t, 32> rows_{};
};

// The bit of `layer` in a layer mask; 0 for layers outside 0..31.
constexpr int LayerBit(int layer) {
  return LayerCollisionMatrix::IsValidLayer(layer) ? static_cast<int>(1u << layer) : 0;
}

}  // namespace engine
