#pragma once
// 4x4 matrix helpers in the row-vector convention: rows 0, 1 and 2 are the
// right, direction and up axes, row 3 the position, the last column (0, 0, 0, 1).

#include "platform/Math.h"

class TamrelMatrix {
public:
    static eng::Matrix4x4 SetLocalMatrix(const eng::Vector3& position, const eng::Vector3& direction,
                                         const eng::Vector3& up, const eng::Vector3& right);
    // Right from direction x up (x world up when those are parallel), all axes normalised.
    static eng::Matrix4x4 SetLocalMatrix(const eng::Vector3& position, const eng::Vector3& direction,
                                         const eng::Vector3& up);
    static eng::Vector3 GetRight(const eng::Matrix4x4& m) { return Row(m, 0); }
    static eng::Vector3 GetDirection(const eng::Matrix4x4& m) { return Row(m, 1); }
    static eng::Vector3 GetUp(const eng::Matrix4x4& m) { return Row(m, 2); }
    static eng::Vector3 GetPosition(const eng::Matrix4x4& m) { return Row(m, 3); }
    // The rotation by the angle in degrees about the unit axis.
    static eng::Matrix4x4 AxisAngle(float degrees, const eng::Vector3& axis);
    // The look rotation with column 2 as forward and column 1 as up.
    static eng::Quaternion QuaternionFromMatrix(const eng::Matrix4x4& m);
    // Rotation from angles in radians about x, y and z.
    static eng::Matrix4x4 SetRotationMatrix(const eng::Vector3& r);

private:
    static eng::Vector3 Row(const eng::Matrix4x4& m, int row) { return {m(row, 0), m(row, 1), m(row, 2)}; }
};
