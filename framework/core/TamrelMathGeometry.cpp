/*
 * Finds nearest points and distances between points, rays and segments, and hits of rays and lines
 * on planes. The point tests project onto a unit direction, and the segment test falls back on
 * them for clamped ends and parallel segments. Both triangle methods get their hit parameter from
 * TriangleHit, which works on the triangle's plane. The static lists defined here are scratch
 * storage: g_listSegment for parallel segments, the other two for the Bezier curves.
 */
#include "framework/core/TamrelMath.h"

#include <algorithm>
#include <array>
#include <cmath>

using eng::Vector3;

// ---- Geometry -----------------------------------------------------------------

std::vector<stSegment> TamrelMath::g_listSegment;
std::vector<Vector3> TamrelMath::listPoint;
std::vector<Vector3> TamrelMath::listResult;

// Treats a to aa as a segment. The unit direction makes t a length, so it can be compared with
// len: p = (3, 4, 0) against (0, 0, 0) to (10, 0, 0) gives t = 3 and the point (3, 0, 0).
Vector3 TamrelMath::GetNearestPointOnLine(const Vector3& p, const Vector3& a, const Vector3& aa) {
    const Vector3 dir = (aa - a).normalized();
    const float len = Vector3::Distance(a, aa);
    const float t = Vector3::Dot(p - a, dir);
    if (t < 0) return a;
    if (t > len) return aa;
    return a + dir * t;
}

Vector3 TamrelMath::GetNearestPointOnRay(const Vector3& p, const Vector3& o, const Vector3& direction) {
    const Vector3 d = direction.normalized();
    const float t = Vector3::Dot(p - o, d);
    if (t < 0) return o;
    return o + d * t;
}

float TamrelMath::GetDistancePointLine(const Vector3& p, const Vector3& a, const Vector3& aa, Vector3& n) {
    n = GetNearestPointOnLine(p, a, aa);
    return (n - p).magnitude();
}

float TamrelMath::GetDistancePointRay(const Vector3& p, const Vector3& o, const Vector3& direction) {
    return (GetNearestPointOnRay(p, o, direction) - p).magnitude();
}

// Tests only whether the projection of p falls between the ends, however far p lies from the line.
bool TamrelMath::IsInLine(const Vector3& p, const Vector3& a, const Vector3& aa) {
    const float t = Vector3::Dot(p - a, (aa - a).normalized());
    return t >= 0 && t <= Vector3::Distance(a, aa);
}

// Keeps the inputs beside the nearest point vF and the distance f, so the caller can still tell
// which end point was measured after sorting.
stSegment TamrelMath::GetDistancePointLineToSegmentStruct(const Vector3& p, const Vector3& a, const Vector3& aa) {
    stSegment s;
    s.vF = GetNearestPointOnLine(p, a, aa);
    s.p = p;
    s.a = a;
    s.aa = aa;
    s.f = (s.vF - p).magnitude();
    return s;
}

// Writes the nearest points, I0 on a-b and I1 on c-d, and their distance. Outside the parallel
// branch it returns true when the points touch or both lie strictly inside their segments.
bool TamrelMath::GetNearestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                                          Vector3& I0, Vector3& I1, float& distance) {
    const Vector3 u = b - a;
    const Vector3 v = d - c;
    const Vector3 n = Vector3::Cross(u, v);
    const Vector3 w = Vector3::Cross(u, n);
    // This equals minus the squared length of n, so it vanishes for parallel or zero-length
    // segments. Past the check below, u cannot be zero and the later divisions hold.
    const float den = Vector3::Dot(v, w);
    if (std::fabs(den) < 1e-6f) {
        // Parallel or degenerate: the nearest of the four end points against the other segment.
        g_listSegment.clear();
        g_listSegment.push_back(GetDistancePointLineToSegmentStruct(a, c, d));
        g_listSegment.push_back(GetDistancePointLineToSegmentStruct(b, c, d));
        g_listSegment.push_back(GetDistancePointLineToSegmentStruct(c, a, b));
        g_listSegment.push_back(GetDistancePointLineToSegmentStruct(d, a, b));
        std::array<int, 4> order = {0, 1, 2, 3};
        // Indices are sorted instead of the entries, so order[0] still tells which end point won.
        // Stability settles ties in the order a, b, c, d.
        std::stable_sort(order.begin(), order.end(),
                         [](int x, int y) { return g_listSegment[x].f < g_listSegment[y].f; });
        // A fixed copy: this runs inside the battle's pair tests, which allocate nothing.
        const std::array<stSegment, 4> unsorted = {g_listSegment[0], g_listSegment[1], g_listSegment[2],
                                                   g_listSegment[3]};
        for (int i = 0; i < 4; ++i) g_listSegment[i] = unsorted[order[i]];
        const stSegment& first = g_listSegment[0];
        if (order[0] < 2) {
            I0 = first.p;  // an end of segment 1 against segment 2
            I1 = first.vF;
        } else {
            I0 = first.vF;
            I1 = first.p;
        }
        distance = first.f;
        return false;
    }
    // w is perpendicular to both u and n, so this t is where line c-d comes nearest to line a-b.
    // For (0,0,0)-(2,0,0) and (1,-1,1)-(1,1,1) it is -8 / -16 = 0.5.
    float t = Vector3::Dot(a - c, w) / den;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    I1 = c + v * t;
    // I1 is projected back onto a-b; in the same example s = 2 / 4 = 0.5, I0 = (1, 0, 0) and the
    // distance is 1.
    float s = Vector3::Dot(I1 - a, u) / Vector3::Dot(u, u);
    s = s < 0 ? 0 : (s > 1 ? 1 : s);
    I0 = a + u * s;
    // Clamping one segment can move the nearest point on the other, so the opposite point is found
    // again from the end that was reached.
    if (I0 == a || I0 == b)
        I1 = GetNearestPointOnLine(I0, c, d);
    else if (I1 == c || I1 == d)
        I0 = GetNearestPointOnLine(I1, a, b);
    distance = (I0 - I1).magnitude();
    if (distance <= 0) return true;
    return !(I0 == a || I0 == b || I1 == c || I1 == d);
}

float TamrelMath::GetDistanceSegment(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                                     Vector3& I0, Vector3& I1) {
    float distance = 0;
    GetNearestPointOnSegment(a, b, c, d, I0, I1, distance);
    return distance;
}

float TamrelMath::GetDistanceSegment(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    Vector3 I0, I1;
    return GetDistanceSegment(a, b, c, d, I0, I1);
}

namespace {
// The hit parameter along the direction against the triangle's plane.
bool TriangleHit(const Vector3& o, const Vector3& direction, const Vector3& a, const Vector3& b, const Vector3& c,
                 float& t) {
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    const Vector3 q = Vector3::Cross(direction, e2);
    float det = Vector3::Dot(e1, q);
    Vector3 T;
    if (det > 0) {
        T = o - a;
    } else {
        // Flipping T together with det leaves t unchanged and lets one threshold reject
        // near-parallel directions for both faces.
        T = a - o;
        det = -det;
    }
    if (det < 1e-4f) return false;
    t = Vector3::Dot(e2, Vector3::Cross(T, e1)) / det;
    return true;
}
}  // namespace

bool TamrelMath::GetPointRayOnTriangle(const Vector3& o, const Vector3& direction, const Vector3& a, const Vector3& b,
                                       const Vector3& c, Vector3& r) {
    float t = 0;
    if (!TriangleHit(o, direction, a, b, c, t)) return false;
    r = o + direction * t;
    return true;
}

bool TamrelMath::GetPointLineOnTriangle(const Vector3& p, const Vector3& pp, const Vector3& a, const Vector3& b,
                                        const Vector3& c, Vector3& r) {
    // The unit direction makes t a distance, which can then be compared with the length from p to
    // pp.
    const Vector3 direction = (pp - p).normalized();
    float t = 0;
    if (!TriangleHit(p, direction, a, b, c, t) || t > (p - pp).magnitude()) return false;
    r = p + direction * t;
    return true;
}

bool TamrelMath::GetPointRayOnPlan(const Vector3& o, const Vector3& direction, const Vector3& n, float d, Vector3& r) {
    const float k = Vector3::Dot(direction, n);
    // The plane is n.x + d = 0 and is hit only against its normal, which also rules out division
    // by zero. With n = (0, 1, 0), d = -2 and a ray down from (0, 5, 0), t = 3 and r = (0, 2, 0).
    if (k >= 0) return false;
    const float t = -(Vector3::Dot(n, o) + d) / k;
    r = o + direction * t;
    return true;
}
