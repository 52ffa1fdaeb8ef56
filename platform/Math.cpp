/*
 * Works out the longer vector, quaternion and colour operations, and their text forms for streams.
 * Angles come in and go out in degrees and are radians only around the trigonometric calls.
 * Normalising gives a zero vector or the identity when the length is too small to divide by.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

// floor rounds down, so negatives wrap upward: -30 over 360 gives -30 + 360 = 330. Rounding can
// land on length itself, which the clamp lets through.
float mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float mathf::NormalizeDegrees(float degrees) {
    float r = Repeat(degrees, 360.0f);
    // A tiny negative such as -0.000001 becomes 360 in single precision; it is turned to 0 to keep
    // the range half open.
    return r >= 360.0f ? 0.0f : r;
}

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > mathf::kNormalizeEpsilon ? *this / m : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > mathf::kNormalizeEpsilon ? *this / m : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    t = mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The product turns by o first, then by this.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Quaternion Quaternion::AngleAxis(float deg, const Vector3& axis) {
    Vector3 n = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about z gives (0, 0, 0.707, 0.707).
    float half = deg * mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // A turn about z alone (every facing in the plane): the x and y factors of +0 degrees are
    // exactly the identity and so is their product, so only the last product is worked out; its
    // result is the full form's to the bit (zeros' signs included).
    if (xDeg == 0 && yDeg == 0 && !std::signbit(xDeg) && !std::signbit(yDeg))
        return identity() * AngleAxis(zDeg, Vector3::forward());
    Quaternion qx = AngleAxis(xDeg, Vector3::right());
    Quaternion qy = AngleAxis(yDeg, Vector3::up());
    Quaternion qz = AngleAxis(zDeg, Vector3::forward());
    // eulerAngles takes angles apart in this same order, so the two have to change together.
    return qy * qx * qz;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    // Dividing by the squared length also inverts quaternions that are not of unit length, which
    // conjugate does not.
    float n = Dot(q, q);
    if (n <= 0) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (m < mathf::kEpsilon) return identity();
    return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value, and min keeps rounding from taking
    // acos out of its range. A dot above 0.999999 counts as equal, so turns under about 0.16
    // degrees give 0.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 0.000001f ? 0.0f : std::acos(d) * 2.0f * mathf::kRad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = mathf::Clamp01(t);
    Quaternion e = b;
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) {
        e = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations bring sin(theta) close to 0, so a straight blend, scaled back to unit
    // length, replaces the division below.
    if (d > 0.9995f) {
        Quaternion r{a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t, a.z + (e.z - a.z) * t, a.w + (e.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    // For rotations 90 degrees apart theta is 45 degrees; at t = 0.5 both weights are 0.383 /
    // 0.707 = 0.541.
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb};
}

// Builds three perpendicular axes by cross products, then reads the quaternion off their matrix.
// Forward (1, 0, 0) with the default up gives x = (0, 0, -1), y = (0, 1, 0), trace 1 and q = (0,
// 0.707, 0, 0.707), 90 degrees about y.
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = forward.normalized();
    if (z.sqrMagnitude() == 0) return identity();
    Vector3 x = Vector3::Cross(up, z).normalized();
    if (x.sqrMagnitude() == 0) {
        // Up is parallel to forward: any perpendicular axis will do.
        x = Vector3::Cross(std::fabs(z.y) < 0.9f ? Vector3::up() : Vector3::right(), z).normalized();
    }
    Vector3 y = Vector3::Cross(z, x);
    // Columns of the rotation matrix are x, y, z.
    float trace = x.x + y.y + z.z;
    // The branch is chosen by the trace or the largest diagonal entry, so that the divisor s stays
    // well away from 0.
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (x.x > y.y && x.x > z.z) {
        float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q.normalized();
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Near 90 degrees up or down both atan2 arguments for the yaw below shrink towards 0, and
    // rounding can push sinX past 1, outside asin's range.
    if (std::fabs(sinX) >= 0.99999f) {
        // Looking straight up or down: fold the roll into the yaw.
        ex = std::copysign(mathf::kPi / 2, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {mathf::NormalizeDegrees(ex * mathf::kRad2Deg), mathf::NormalizeDegrees(ey * mathf::kRad2Deg),
            mathf::NormalizeDegrees(ez * mathf::kRad2Deg)};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << '(' << v.x << ", " << v.y << ')'; }
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
std::ostream& operator<<(std::ostream& os, const Color32& c) {
    // The casts print the channels as numbers; a uint8_t would stream as a character.
    return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}
std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace eng
