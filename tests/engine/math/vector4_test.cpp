/*
 * Checks that the fourth component takes part in the arithmetic, comparison and formatting, and
 * how shorter vectors convert.
 */
#include "engine/math/vector4.h"

#include <gtest/gtest.h>

#include "math_test_util.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(Vector4Test, UsesAllFourComponents) {
  Vector4 v(1, 2, 3, 4);
  // 1 + 4 + 9 + 16 = 30; leaving out w would give 14.
  EXPECT_FLOAT_EQ(Vector4::Dot(v, v), 30.0f);
  EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).magnitude(), 2.0f);
  EXPECT_TRUE(Near(Vector4(0, 0, 0, 2).normalized(), {0, 0, 0, 1}));
  EXPECT_FALSE(v == Vector4(1, 2, 3, 5));
  EXPECT_TRUE(Near(Vector4::Lerp(v, Vector4::zero(), 0.5f), {0.5f, 1, 1.5f, 2}));
  EXPECT_EQ(v.ToString(), "(1.00, 2.00, 3.00, 4.00)");
  EXPECT_EQ(v[3], 4.0f);
}

TEST(Vector4Test, ConvertsFromSmallerVectorsWithZeroes) {
  Vector4 fromTwo = Vector2(1, 2);
  EXPECT_TRUE(Near(fromTwo, {1, 2, 0, 0}, 0.0f));
  // Narrowing keeps x and y and drops the rest.
  Vector2 toTwo = Vector4(1, 2, 3, 4);
  EXPECT_TRUE(Near(toTwo, {1, 2}, 0.0f));
}

}  // namespace
}  // namespace engine
