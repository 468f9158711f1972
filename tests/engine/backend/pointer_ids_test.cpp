#include "engine/backend/pointer_ids.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PointerIdsTest, EachPressTakesTheLowestFreeIdUntilItLifts) {
  PointerIds ids;
  EXPECT_EQ(ids.Press(100), 0);
  EXPECT_EQ(ids.Press(7), 1);
  EXPECT_EQ(ids.Press(100), 0);  // still down: the same id
  EXPECT_EQ(ids.Release(100), 0);
  EXPECT_EQ(ids.Press(-3), 0);  // the freed id is reused
  EXPECT_EQ(ids.Press(42), 2);
  EXPECT_EQ(ids.Find(7), 1);
  EXPECT_EQ(ids.Release(100), std::nullopt);  // not down
  EXPECT_EQ(ids.Find(100), std::nullopt);
  ids.Release(7);
  ids.Release(-3);
  ids.Release(42);
  EXPECT_TRUE(ids.empty());
}

}  // namespace
}  // namespace engine
