/*
 * Builds, multiplies, inverts and takes apart 4x4 transforms. Indexed access goes through one
 * column-major table of member pointers after a bounds check that throws, and the row and column
 * helpers, transpose, comparison and printing rest on that access. TRS is the base that Translate,
 * Rotate, Scale and LookAt fill with neutral parts, while rotation and lossyScale read its columns
 * back. Perspective and Ortho write their clip-space terms directly.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Member pointers in column-major order give indexed access without aliasing tricks.
constexpr float Matrix4x4::* kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// Hands the index back so the check can sit inside a subscript; `what` becomes the exception
// message.
int CheckIndex(int index, int limit, const char* what) {
  if (index < 0 || index >= limit) throw std::out_of_range(what);
  return index;
}

}  // namespace

float& Matrix4x4::operator()(int row, int col) {
  // Row and column are checked separately because a bad pair can still form a valid flat index:
  // (5, 0) would give 5, which is m11.
  CheckIndex(row, 4, "Matrix4x4 row");
  CheckIndex(col, 4, "Matrix4x4 column");
  return this->*kElements[row + col * 4];
}

float Matrix4x4::operator()(int row, int col) const {
  // The cast only reuses the lookup above; the element is read and returned by value, so the const
  // object is not written.
  return const_cast<Matrix4x4&>(*this)(row, col);
}

float& Matrix4x4::operator[](int index) {
  return this->*kElements[CheckIndex(index, 16, "Matrix4x4 index")];
}

float Matrix4x4::operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

Vector4 Matrix4x4::GetColumn(int index) const {
  const Matrix4x4& m = *this;
  return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
  const Matrix4x4& m = *this;
  return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
  // A bad index throws on the first pass, before any element has changed.
  for (int r = 0; r < 4; ++r) (*this)(r, index) = column[r];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
  for (int c = 0; c < 4; ++c) (*this)(index, c) = row[c];
}

// Equals translation * rotation * scale: each rotation column is multiplied by one scale
// component, and position fills the last column. q must be unit length, or the columns are no
// longer a pure rotation. For 90 degrees about y, yy and wy are both 0.5, so m00 is 0, m20 is
// -scale.x and m02 is scale.z: +x turns to -z and +z to +x.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // The default identity supplies the bottom row 0, 0, 0, 1, which nothing below writes.
  Matrix4x4 m;
  m.m00 = (1.0f - 2.0f * (yy + zz)) * scale.x;
  m.m10 = 2.0f * (xy + wz) * scale.x;
  m.m20 = 2.0f * (xz - wy) * scale.x;
  m.m01 = 2.0f * (xy - wz) * scale.y;
  m.m11 = (1.0f - 2.0f * (xx + zz)) * scale.y;
  m.m21 = 2.0f * (yz + wx) * scale.y;
  m.m02 = 2.0f * (xz + wy) * scale.z;
  m.m12 = 2.0f * (yz - wx) * scale.z;
  m.m22 = (1.0f - 2.0f * (xx + yy)) * scale.z;
  m.m03 = position.x;
  m.m13 = position.y;
  m.m23 = position.z;
  return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  return TRS(v, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  return TRS(Vector3::zero(), Quaternion::identity(), v);
}

// The field of view is vertical, since aspect divides only the x term. The planes must differ.
// With zNear 1 and zFar 3, m22 is -2 and m23 is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 /
// 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  float depth = zNear - zFar;
  // Starts from zero rather than identity because m33 has to be 0; a leftover 1 would be added to
  // w.
  Matrix4x4 m = zero();
  m.m00 = f / aspect;
  m.m11 = f;
  m.m22 = (zFar + zNear) / depth;
  m.m23 = 2.0f * zFar * zNear / depth;
  // Puts -z into w, so the later divide shrinks things with distance.
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  Matrix4x4 m;
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactors from 2x2 sub-determinants of the top and bottom row pairs; double keeps
  // projection matrices (large and tiny terms together) accurate.
  double a00 = m00, a01 = m01, a02 = m02, a03 = m03;
  double a10 = m10, a11 = m11, a12 = m12, a13 = m13;
  double a20 = m20, a21 = m21, a22 = m22, a23 = m23;
  double a30 = m30, a31 = m31, a32 = m32, a33 = m33;
  // The s terms come from rows 0 and 1, the c terms from rows 2 and 3. s0 to s5 take the column
  // pairs 01, 02, 03, 12, 13, 23 and c0 to c5 the same pairs, so the determinant matches s0 with
  // c5, s1 with c4 and so on: each product uses all four columns once.
  double s0 = a00 * a11 - a10 * a01;
  double s1 = a00 * a12 - a10 * a02;
  double s2 = a00 * a13 - a10 * a03;
  double s3 = a01 * a12 - a11 * a02;
  double s4 = a01 * a13 - a11 * a03;
  double s5 = a02 * a13 - a12 * a03;
  double c5 = a22 * a33 - a32 * a23;
  double c4 = a21 * a33 - a31 * a23;
  double c3 = a21 * a32 - a31 * a22;
  double c2 = a20 * a33 - a30 * a23;
  double c1 = a20 * a32 - a30 * a22;
  double c0 = a20 * a31 - a30 * a21;
  double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // Compares with exact zero because small determinants can be legitimate: a uniform scale of
  // 0.0001 has one of about 1e-12 and still inverts.
  if (det == 0.0) return zero();
  double k = 1.0 / det;
  Matrix4x4 r;
  // These are the cofactors already transposed, divided by the determinant. Columns 0 and 1 of the
  // result use the c terms, columns 2 and 3 the s terms.
  r.m00 = static_cast<float>((a11 * c5 - a12 * c4 + a13 * c3) * k);
  r.m01 = static_cast<float>((-a01 * c5 + a02 * c4 - a03 * c3) * k);
  r.m02 = static_cast<float>((a31 * s5 - a32 * s4 + a33 * s3) * k);
  r.m03 = static_cast<float>((-a21 * s5 + a22 * s4 - a23 * s3) * k);
  r.m10 = static_cast<float>((-a10 * c5 + a12 * c2 - a13 * c1) * k);
  r.m11 = static_cast<float>((a00 * c5 - a02 * c2 + a03 * c1) * k);
  r.m12 = static_cast<float>((-a30 * s5 + a32 * s2 - a33 * s1) * k);
  r.m13 = static_cast<float>((a20 * s5 - a22 * s2 + a23 * s1) * k);
  r.m20 = static_cast<float>((a10 * c4 - a11 * c2 + a13 * c0) * k);
  r.m21 = static_cast<float>((-a00 * c4 + a01 * c2 - a03 * c0) * k);
  r.m22 = static_cast<float>((a30 * s4 - a31 * s2 + a33 * s0) * k);
  r.m23 = static_cast<float>((-a20 * s4 + a21 * s2 - a23 * s0) * k);
  r.m30 = static_cast<float>((-a10 * c3 + a11 * c1 - a12 * c0) * k);
  r.m31 = static_cast<float>((a00 * c3 - a01 * c1 + a02 * c0) * k);
  r.m32 = static_cast<float>((-a30 * s3 + a31 * s1 - a32 * s0) * k);
  r.m33 = static_cast<float>((a20 * s3 - a21 * s1 + a22 * s0) * k);
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  // The constructor takes columns, so handing it the rows performs the transpose.
  return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

// Same expansion as inverse(), with one factor cast first so each product is formed in double. The
// result is narrowed to float, so a tiny determinant can read as 0 here while inverse() still
// finds it nonzero.
float Matrix4x4::determinant() const {
  double s0 = double(m00) * m11 - double(m10) * m01;
  double s1 = double(m00) * m12 - double(m10) * m02;
  double s2 = double(m00) * m13 - double(m10) * m03;
  double s3 = double(m01) * m12 - double(m11) * m02;
  double s4 = double(m01) * m13 - double(m11) * m03;
  double s5 = double(m02) * m13 - double(m12) * m03;
  double c5 = double(m22) * m33 - double(m32) * m23;
  double c4 = double(m21) * m33 - double(m31) * m23;
  double c3 = double(m21) * m32 - double(m31) * m22;
  double c2 = double(m20) * m33 - double(m30) * m23;
  double c1 = double(m20) * m32 - double(m30) * m22;
  double c0 = double(m20) * m31 - double(m30) * m21;
  return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
  // w must not be 0. It stays 1 for TRS matrices, but under Perspective it is -p.z, so points in
  // the camera's own plane have no image.
  return Vector3(r.x, r.y, r.z) / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Scale still applies, so a unit direction can come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
          m20 * v.x + m21 * v.y + m22 * v.z};
}

Quaternion Matrix4x4::rotation() const {
  // Scale only stretches the columns, so forward/up directions survive it.
  return Quaternion::LookRotation(Vector3(GetColumn(2)), Vector3(GetColumn(1)));
}

Vector3 Matrix4x4::lossyScale() const {
  Vector3 c0(GetColumn(0)), c1(GetColumn(1)), c2(GetColumn(2));
  float sx = c0.magnitude();
  // The triple product has the sign of the upper 3x3 determinant, which shows only whether an odd
  // number of axes is mirrored. Scale (1, -2, 1) therefore comes back as (-1, 2, 1); rotation()
  // supplies the matching half turn, so both together rebuild the same matrix.
  if (Vector3::Dot(Vector3::Cross(c1, c2), c0) < 0.0f) sx = -sx;
  return {sx, c1.magnitude(), c2.magnitude()};
}

std::string Matrix4x4::ToString() const {
  std::string out;
  char buf[128];
  for (int r = 0; r < 4; ++r) {
    Vector4 row = GetRow(r);
    std::snprintf(buf, sizeof buf, "%.5f\t%.5f\t%.5f\t%.5f\n", row.x, row.y, row.z, row.w);
    out += buf;
  }
  return out;
}

// b acts first, then a: Translate * Scale scales and then moves.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      // Reads the table directly, as the loop bounds already keep the flat index within 0..15.
      for (int k = 0; k < 4; ++k) sum += a.*kElements[row + k * 4] * b.*kElements[k + col * 4];
      r.*kElements[row + col * 4] = sum;
    }
  }
  return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
          m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
          m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c)
    if (a.GetColumn(c) != b.GetColumn(c)) return false;
  return true;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) { return os << m.ToString(); }

}  // namespace engine
