/*
 * Checks the mapping between layer names and numbers in both directions, then the bit masks built
 * from those names.
 */
#include "engine/scene/layer_mask.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LayerMaskTest, NamesOfTheGamesLayers) {
  const std::pair<const char*, int> layers[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},  {"UI", 5},
      {"IgnoreDisplay", 8}, {"Player", 9}, {"Ragdoll", 10},      {"Road", 11},   {"Point", 12},
      {"Trigger", 13},  {"Effect", 14},      {"Preview", 15},
  };
  for (auto [name, layer] : layers) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LayerMask::NameToLayer(name), layer);
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  // Names are case-sensitive. An unknown or empty name gives -1, and a number without a name or
  // outside the range gives an empty string.
  EXPECT_EQ(LayerMask::NameToLayer("player"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST(LayerMaskTest, MasksOfNamedLayers) {
  EXPECT_EQ(LayerMask::GetMask("Player", "Road"), (1 << 9) | (1 << 11));
  // An unknown name adds no bit, so its -1 must not reach the shift.
  EXPECT_EQ(LayerMask::GetMask("Player", "Nope"), 1 << 9);
  EXPECT_EQ(LayerMask::GetMask(), 0);
  LayerMask mask = LayerMask::GetMask(std::string("UI"));
  EXPECT_TRUE(mask.Contains(5));
  EXPECT_FALSE(mask.Contains(4));
  // A 32-bit int can't be shifted by 40, so a layer number that high needs its own answer, false.
  EXPECT_FALSE(mask.Contains(40));
}

}  // namespace
}  // namespace engine
