/*
 * Supplies the tolerant comparisons shared by the math tests, for vectors, colours and rotations.
 * They return a gtest AssertionResult, so they belong inside EXPECT_TRUE or ASSERT_TRUE, which
 * print the attached values on failure.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

// Component-wise closeness with the values printed on failure, so a table row that breaks
// shows what it got.
namespace mathtest {

// The bound is inclusive, so a tolerance of 0 asks for equal values. A NaN on either side fails,
// because comparing it is false.
inline bool Close(float a, float b, float tol) { return std::fabs(a - b) <= tol; }

// The typed first argument selects the overload, which lets callers write the second as a bare
// brace list.
inline ::testing::AssertionResult Near(engine::Vector2 a, engine::Vector2 b, float tol = 1e-4f) {
  if (Close(a.x, b.x, tol) && Close(a.y, b.y, tol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

inline ::testing::AssertionResult Near(engine::Vector3 a, engine::Vector3 b, float tol = 1e-4f) {
  if (Close(a.x, b.x, tol) && Close(a.y, b.y, tol) && Close(a.z, b.z, tol))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

inline ::testing::AssertionResult Near(engine::Vector4 a, engine::Vector4 b, float tol = 1e-4f) {
  if (Close(a.x, b.x, tol) && Close(a.y, b.y, tol) && Close(a.z, b.z, tol) && Close(a.w, b.w, tol))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

inline ::testing::AssertionResult Near(engine::Color a, engine::Color b, float tol = 1e-4f) {
  if (Close(a.r, b.r, tol) && Close(a.g, b.g, tol) && Close(a.b, b.b, tol) && Close(a.a, b.a, tol))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

// Same rotation: q and -q both count.
inline ::testing::AssertionResult SameRotation(engine::Quaternion a, engine::Quaternion b,
                                               float tol = 1e-4f) {
  engine::Quaternion c = b;
  // Negating all four components leaves the rotation unchanged, so b is flipped onto a's side
  // first. For (0, 0, 0, 1) and (0, 0, 0, -1) the dot product is -1, and after the flip they
  // match.
  if (engine::Quaternion::Dot(a, b) < 0.0f) c = {-b.x, -b.y, -b.z, -b.w};
  if (Close(a.x, c.x, tol) && Close(a.y, c.y, tol) && Close(a.z, c.z, tol) && Close(a.w, c.w, tol))
    return ::testing::AssertionSuccess();
  // Prints b as it was passed in, not the flipped copy.
  return ::testing::AssertionFailure() << a << " vs " << b;
}

}  // namespace mathtest
