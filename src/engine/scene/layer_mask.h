#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class FieldVisitor;

// The game's layer names and masks of layers. The table is fixed: layers are part of the
// content format, so a name that is not here is a content error.
struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}
  constexpr operator int() const { return value; }

  // -1 for a name that is not a layer.
  static int NameToLayer(std::string_view name) {
    for (int i = 0; i < kLayerCount; ++i)
      if (!Names()[static_cast<size_t>(i)].empty() && Names()[static_cast<size_t>(i)] == name)
        return i;
    return -1;
  }
  // "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return std::string(Names()[static_cast<size_t>(layer)]);
  }
  // Bits of the named layers; unknown names add nothing.
  template <class... S>
  static int GetMask(const S&... names) {
    int mask = 0;
    auto add = [&mask](std::string_view n) {
      int layer = NameToLayer(n);
      if (layer >= 0) mask |= static_cast<int>(1u << layer);
    };
    (add(names), ...);
    (void)add;
    return mask;
  }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (static_cast<uint32_t>(value) >> layer) & 1u;
  }

  template <class V>
  void Fields(V& v) {
    v("value", value);
  }

 private:
  static const std::array<std::string_view, kLayerCount>& Names() {
    // clang-format off
    static constexpr std::array<std::string_view, kLayerCount> names = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
        "IgnoreDisplay", "Player", "Ragdoll", "Road", "Point", "Trigger", "Effect", "Preview",
        "PlayerRagdoll", "OtherPlayer", "OtherPlayerRagdoll", "Environment", "NotStandEnvironment",
        "StandWall", "EnvironmentGrid", "ActionEnvironment", "Organ", "Physic", "IgnoreCast"};
    // clang-format on
    return names;
  }
};

}  // namespace engine
