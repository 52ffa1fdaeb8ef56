/*
 * Builds axis and rotation matrices and turns a matrix into a quaternion. Both SetLocalMatrix
 * forms pass their axes to FromRows, which fixes the row layout that the header's getters read
 * back. The rotation builders start from the identity and fill only the upper 3x3 part.
 */
#include "framework/core/TamrelMatrix.h"

#include <cmath>

using eng::Matrix4x4;
using eng::Vector3;

namespace {
Matrix4x4 FromRows(const Vector3& r0, const Vector3& r1, const Vector3& r2, const Vector3& r3) {
    Matrix4x4 m;
    const Vector3* rows[] = {&r0, &r1, &r2, &r3};
    for (int i = 0; i < 4; ++i) {
        m(i, 0) = rows[i]->x;
        m(i, 1) = rows[i]->y;
        m(i, 2) = rows[i]->z;
    }
    m(3, 3) = 1;
    return m;
}

}  // namespace

Matrix4x4 TamrelMatrix::SetLocalMatrix(const Vector3& position, const Vector3& direction, const Vector3& up,
                                       const Vector3& right) {
    // The axes are stored as given, without normalising, and in row order, which differs from the
    // parameter order.
    return FromRows(right, direction, up, position);
}

Matrix4x4 TamrelMatrix::SetLocalMatrix(const Vector3& position, const Vector3& direction, const Vector3& up) {
    Vector3 cross = Vector3::Cross(direction, up);
    if (cross == Vector3::zero()) cross = Vector3::Cross(direction, Vector3::up());
    // Up is rebuilt from the other two axes, so the rows are perpendicular even if the given up
    // leans towards direction.
    return FromRows(cross.normalized(), direction.normalized(), Vector3::Cross(cross, direction).normalized(),
                    position);
}

Matrix4x4 TamrelMatrix::AxisAngle(float degrees, const Vector3& axis) {
    const float angle = degrees * 3.1415927f / 180.0f;
    // k is the 1 - cos term of the axis-angle formula. A turn of 90 degrees about z gives m(0, 1)
    // = -1 and m(1, 0) = 1.
    const float c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    Matrix4x4 m = Matrix4x4::identity();
    m(0, 0) = c + x * x * k;
    m(0, 1) = x * y * k - z * s;
    m(0, 2) = x * z * k + y * s;
    m(1, 0) = x * y * k + z * s;
    m(1, 1) = c + y * y * k;
    m(1, 2) = y * z * k - x * s;
    m(2, 0) = x * z * k - y * s;
    m(2, 1) = y * z * k + x * s;
    m(2, 2) = c + z * z * k;
    return m;
}

eng::Quaternion TamrelMatrix::QuaternionFromMatrix(const Matrix4x4& m) {
    // The axes are read from columns here, whereas SetLocalMatrix stores its axes in rows.
    const eng::Vector4 forward = m.GetColumn(2);
    const eng::Vector4 up = m.GetColumn(1);
    return eng::Quaternion::LookRotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z});
}

// For row vectors this turns about x first, then y, then z. A quarter turn about z alone gives
// m(0, 1) = 1 and m(1, 0) = -1, the transpose of what AxisAngle gives.
Matrix4x4 TamrelMatrix::SetRotationMatrix(const Vector3& r) {
    const float cx = std::cos(r.x), sx = std::sin(r.x);
    const float cy = std::cos(r.y), sy = std::sin(r.y);
    const float cz = std::cos(r.z), sz = std::sin(r.z);
    Matrix4x4 m = Matrix4x4::identity();
    m(0, 0) = cy * cz;
    m(0, 1) = cy * sz;
    m(0, 2) = -sy;
    m(1, 0) = sx * sy * cz - cx * sz;
    m(1, 1) = cx * cz + sx * sy * sz;
    m(1, 2) = sx * cy;
    m(2, 0) = cx * sy * cz + sx * sz;
    m(2, 1) = cx * sy * sz - sx * cz;
    m(2, 2) = cx * cy;
    return m;
}
