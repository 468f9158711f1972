#pragma once
#include <iosfwd>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

// Column-major 4x4 acting on column vectors (p' = M * p); mRC is row R, column C.
// Projection helpers follow the GL clip convention (camera looks down -z, depth -1..1).
struct Matrix4x4 {
  float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;  // column 0
  float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;  // column 1
  float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;  // column 2
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;  // column 3

  // Identity by default, so an untouched transform does nothing rather than collapse to 0.
  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
      : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
        m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
        m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
        m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

  static constexpr Matrix4x4 identity() { return {}; }
  static constexpr Matrix4x4 zero() {
    return {Vector4::zero(), Vector4::zero(), Vector4::zero(), Vector4::zero()};
  }

  // Element access; (row, col) and a column-major flat index 0..15. Throw std::out_of_range.
  float& operator()(int row, int col);
  float operator()(int row, int col) const;
  float& operator[](int index);
  float operator[](int index) const;

  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, Vector4 column);
  void SetRow(int index, Vector4 row);

  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 v);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 v);
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                         float zFar);
  // Places an object at `from` facing `to` (object-to-world, not a view matrix).
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

  // A singular matrix has no inverse; zero() comes back instead.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const { return *this == identity(); }

  // Full transform with the perspective divide.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine only: ignores the bottom row, cheaper for plain TRS matrices.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Direction: no translation.
  Vector3 MultiplyVector(Vector3 v) const;

  Vector3 GetPosition() const { return {m03, m13, m23}; }
  Quaternion rotation() const;
  // Column lengths; x turns negative for mirrored matrices so TRS round-trips.
  Vector3 lossyScale() const;
  std::string ToString() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
  // Approximate, column by column like Vector4.
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);
};

}  // namespace engine
