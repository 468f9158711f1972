/*
 * Checks 4x4 transforms against results worked out without the matrix code, such as scaling,
 * rotating and moving a point step by step. Vectors are columns on the right, so in a product the
 * right-hand matrix acts first. A shared table of transforms feeds both the composition and the
 * inverse tests, and a dense matrix covers elements those leave at zero. The projection tests look
 * down negative z and map depth to the range -1 to 1.
 */
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "math_test_util.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

struct TrsCase {
  Vector3 position, euler, scale;
};

// In the mirrored row the minus sign could equally sit on y or z with a different rotation.
// Reading rotation and scale back expects it on x.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 9}, {30, -45, 10}, {2, 3, 0.5f}},
    {{0, -1, 0}, {170, 20, 300}, {0.1f, 5, 1}},
    {{7, 7, 7}, {10, 20, 30}, {-2, 1, 3}},  // mirrored
};

// A difference equal to tol still passes, which lets the zero-matrix check use a tolerance of 0.
bool MatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tol) {
  for (int i = 0; i < 16; ++i)
    if (std::fabs(a[i] - b[i]) > tol) return false;
  return true;
}

TEST(Matrix4x4Test, TrsMatchesScaleThenRotateThenTranslate) {
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}};
  for (const auto& c : kTrsCases) {
    SCOPED_TRACE(testing::Message() << "TRS " << c.position << c.euler << c.scale);
    Quaternion q = Quaternion::Euler(c.euler);
    Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
    for (Vector3 p : points) {
      Vector3 expected = c.position + q * Vector3::Scale(c.scale, p);
      EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
      // The bottom row of such a matrix is (0, 0, 0, 1), so the perspective divide is by 1 and
      // both point functions agree.
      EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
      // Directions take scale and rotation but not the translation.
      EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p)));
    }
    EXPECT_TRUE(Near(m.GetPosition(), c.position));
    EXPECT_TRUE(SameRotation(m.rotation(), q));
    EXPECT_TRUE(Near(m.lossyScale(), c.scale));
  }
}

TEST(Matrix4x4Test, InverseUndoesTheMatrix) {
  for (const auto& c : kTrsCases) {
    SCOPED_TRACE(testing::Message() << "TRS " << c.position << c.euler << c.scale);
    Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
    EXPECT_TRUE(MatrixNear(m.inverse() * m, Matrix4x4::identity(), 1e-4f));
    EXPECT_TRUE(MatrixNear(m * m.inverse(), Matrix4x4::identity(), 1e-4f));
  }
  // A projection's bottom row is not (0, 0, 0, 1), so an inverse that handles just position,
  // rotation and scale would fail here.
  Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  EXPECT_TRUE(MatrixNear(p.inverse() * p, Matrix4x4::identity(), 1e-4f));
  // Flattened on one axis: nothing to invert.
  EXPECT_TRUE(MatrixNear(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero(), 0.0f));
}

// Unit lower-triangular times upper-triangular: every element non-zero (bottom row included,
// which TRS and projection matrices never exercise) and det = 2 * 3 * 4 * 5.
Matrix4x4 Dense() {
  Matrix4x4 lower, upper;
  lower.SetRow(0, {1, 0, 0, 0});
  lower.SetRow(1, {0.5f, 1, 0, 0});
  lower.SetRow(2, {-1, 2, 1, 0});
  lower.SetRow(3, {3, -0.5f, 0.25f, 1});
  upper.SetRow(0, {2, 1, -1, 0.25f});
  upper.SetRow(1, {0, 3, 2, -1});
  upper.SetRow(2, {0, 0, 4, 1});
  upper.SetRow(3, {0, 0, 0, 5});
  // The bottom row, for example, is 3 * row 0 - 0.5 * row 1 + 0.25 * row 2 + row 3 of upper, which
  // is (6, 1.5, -3, 6.5).
  return lower * upper;
}

TEST(Matrix4x4Test, DenseMatrixInverseAndDeterminant) {
  Matrix4x4 m = Dense();
  // Guards the premise: if an edit to the factors made an element zero, the checks below would
  // cover less.
  for (int i = 0; i < 16; ++i) ASSERT_NE(m[i], 0.0f) << i;
  EXPECT_NEAR(m.determinant(), 120.0f, 1e-3f);
  EXPECT_TRUE(MatrixNear(m.inverse() * m, Matrix4x4::identity(), 1e-4f));
  EXPECT_TRUE(MatrixNear(m * m.inverse(), Matrix4x4::identity(), 1e-4f));
  EXPECT_NEAR(m.transpose().determinant(), 120.0f, 1e-3f);
}

TEST(Matrix4x4Test, DeterminantAndTranspose) {
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
  // Rotation and translation do not change volume, so the determinant is the product of the
  // scales, 2 * 3 * 4.
  EXPECT_NEAR(Matrix4x4::TRS({5, 6, 7}, Quaternion::Euler(10, 20, 30), {2, 3, 4}).determinant(), 24.0f, 1e-3f);
  EXPECT_NEAR(Matrix4x4::Scale({-1, 1, 1}).determinant(), -1.0f, 1e-6f);
  Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30));
  // A pure rotation has perpendicular unit axes, which makes its transpose its inverse.
  EXPECT_TRUE(MatrixNear(r.transpose(), r.inverse(), 1e-5f));
  Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
  EXPECT_EQ(m.transpose()(3, 0), 1.0f);
  EXPECT_EQ(m.transpose()(0, 3), 0.0f);
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
  Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
  EXPECT_EQ(m(0, 3), 1.0f);
  EXPECT_EQ(m.m13, 2.0f);
  // The flat index is row + 4 * column, so the translation in column 3 occupies 12 to 14.
  EXPECT_EQ(m[12], 1.0f);
  EXPECT_EQ(m[14], 3.0f);
  EXPECT_TRUE(Near(m.GetColumn(3), {1, 2, 3, 1}, 0.0f));
  EXPECT_TRUE(Near(m.GetRow(0), {1, 0, 0, 1}, 0.0f));
  m.SetColumn(1, {5, 6, 7, 8});
  EXPECT_EQ(m.m21, 7.0f);
  m.SetRow(2, {9, 10, 11, 12});
  // Row 2 replaces the 7 that SetColumn left at row 2, column 1; its flat index is 2 + 4 * 1 = 6.
  EXPECT_EQ(m(2, 1), 10.0f);
  EXPECT_EQ(m[6], 10.0f);
  m(3, 0) = 4.0f;
  EXPECT_EQ(m.m30, 4.0f);
  // Row 4 would give flat index 4, a valid slot, so row and column must be checked separately.
  EXPECT_THROW(m(4, 0), std::out_of_range);
  EXPECT_THROW(m[16], std::out_of_range);
  EXPECT_TRUE(Matrix4x4().isIdentity());
}

TEST(Matrix4x4Test, ProductOrderMatters) {
  Matrix4x4 t = Matrix4x4::Translate({10, 0, 0});
  Quaternion q = Quaternion::Euler(0, 90, 0);
  Matrix4x4 r = Matrix4x4::Rotate(q);
  Vector3 p = Vector3::forward();
  // With t * r the point is rotated and then moved; with r * t the offset of 10 is rotated as
  // well.
  EXPECT_TRUE(Near((t * r).MultiplyPoint(p), Vector3(10, 0, 0) + q * p));
  EXPECT_TRUE(Near((r * t).MultiplyPoint(p), q * (p + Vector3(10, 0, 0))));
  EXPECT_TRUE(Near(t * Vector4(0, 0, 0, 0), Vector4::zero()));  // w = 0 ignores translation
  EXPECT_TRUE(Near(t * Vector4(0, 0, 0, 1), {10, 0, 0, 1}));
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumToClipSpace) {
  struct Case {
    float fov, aspect, zNear, zFar;
    Vector3 point, expected;
  };
  const float root3 = std::sqrt(3.0f);
  // For the point at z = -2, w is 2, so x = 1 / 2 and y = 0.5 / 2, and depth is 11/9 - 20/18 =
  // 1/9. An aspect of 2 halves x again, which is why x = 2 also lands on 0.5.
  const Case cases[] = {
      {90, 1, 1, 10, {0, 0, -1}, {0, 0, -1}},          // near plane -> -1
      {90, 1, 1, 10, {0, 0, -10}, {0, 0, 1}},          // far plane -> +1
      {90, 1, 1, 10, {1, 0.5f, -2}, {0.5f, 0.25f, 1.0f / 9.0f}},
      {90, 2, 1, 10, {2, 0, -2}, {0.5f, 0, 1.0f / 9.0f}},
      // On the top edge of the frustum; depth is (f+n)/(f-n) - 2fn/((f-n)d) at distance d.
      {60, 1, 1, 10, {0, 1, -root3}, {0, 1, 11.0f / 9.0f - 20.0f / (9.0f * root3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fov " << c.fov << " aspect " << c.aspect << " point " << c.point);
    Matrix4x4 m = Matrix4x4::Perspective(c.fov, c.aspect, c.zNear, c.zFar);
    EXPECT_TRUE(Near(m.MultiplyPoint(c.point), c.expected));
  }
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToClipSpace) {
  Matrix4x4 m = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 100);
  EXPECT_TRUE(Near(m.MultiplyPoint({2, 1, -0.1f}), {1, 1, -1}));
  EXPECT_TRUE(Near(m.MultiplyPoint({-2, -1, -100}), {-1, -1, 1}));
  // Depth is linear here, so the middle of the box, (0.1 + 100) / 2 = 50.05 ahead, maps to 0.
  EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, -50.05f}), {0, 0, 0}));
}

TEST(Matrix4x4Test, LookAtPlacesAndAimsAnObject) {
  Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {11, 2, 3}, Vector3::up());
  EXPECT_TRUE(Near(m.GetPosition(), {1, 2, 3}));
  // The object's forward axis turns towards the target, which lies 10 units along x.
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), Vector3::right()));
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up()), Vector3::up()));
  // The target is straight ahead on z, so no rotation is needed and the translation is all that
  // remains.
  EXPECT_TRUE(MatrixNear(Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up()),
                         Matrix4x4::Translate({1, 2, 3}), 1e-6f));
}

}  // namespace
}  // namespace engine
