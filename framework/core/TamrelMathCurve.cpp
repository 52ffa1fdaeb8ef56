/*
 * Evaluates Bezier curves and Catmull-Rom splines through lists of points. A spline takes two
 * stages: the control point generator adds one extra point at each end of the path, then the
 * interpolation blends four neighbouring points per section. The spline samplers run both stages
 * at evenly spaced t and sort the samples by section. The Bezier overloads share the static
 * scratch lists listPoint and listResult, whose contents last only until the next call.
 */
#include "framework/core/TamrelMath.h"

#include <algorithm>
#include <cmath>

#include "platform/DebugDraw.h"
#include "platform/Object.h"

using eng::Vector3;

// ---- Curves ---------------------------------------------------------------------

Vector3 TamrelMath::BezierCurve(const std::vector<Vector3>& _listPoint, float t) {
    if (_listPoint.empty()) return Vector3::zero();
    if (_listPoint.size() == 1) return _listPoint[0];
    t = std::clamp(t, 0.0f, 1.0f);
    listResult = _listPoint;
    // Each pass replaces neighbouring points by their blend at t, so the list shrinks by one until
    // the curve point is left. At t = 0.5 the values 0, 10, 40 become 5, 25 and then 15.
    while (listResult.size() > 1) {
        // A copy is needed because listResult is cleared and refilled while the pass is read.
        const std::vector<Vector3> pass = listResult;
        listResult.clear();
        for (size_t i = 0; i + 1 < pass.size(); ++i) listResult.push_back(pass[i] + (pass[i + 1] - pass[i]) * t);
    }
    return listResult[0];
}

Vector3 TamrelMath::BezierCurve(std::span<const Vector3> _arrPoint, float t) {
    // The span must not view listPoint itself, since assign overwrites it.
    listPoint.assign(_arrPoint.begin(), _arrPoint.end());
    return BezierCurve(listPoint, t);
}

Vector3 TamrelMath::BezierCurve(std::span<eng::Transform* const> _arrTran, float t) {
    listPoint.clear();
    for (eng::Transform* tran : _arrTran) listPoint.push_back(tran->position());
    return BezierCurve(listPoint, t);
}

std::vector<Vector3> TamrelMath::PathControlPointGenerator_CatmullRom(const std::vector<Vector3>& path) {
    std::vector<Vector3> pts;
    PathControlPointGenerator_CatmullRom(path, pts);
    return pts;
}

// pts must be a different vector from path, because it is resized and written while path is still
// read.
void TamrelMath::PathControlPointGenerator_CatmullRom(const std::vector<Vector3>& path, std::vector<Vector3>& pts) {
    const size_t n = path.size();
    // A path of one point stays at it; none gives no control points.
    if (n < 2) {
        // Three equal points give Interp_CatmullRom zero sections, so it returns the middle one
        // for any t.
        pts.assign(n == 0 ? 0 : 3, n == 0 ? Vector3() : path[0]);
        return;
    }
    pts.resize(n + 2);
    std::copy(path.begin(), path.end(), pts.begin() + 1);
    // The end points are mirrored outwards to give the first and last sections a tangent: 0, 10,
    // 30 becomes -10, 0, 10, 30, 50.
    pts[0] = path[0] + (path[0] - path[1]);
    pts[n + 1] = path[n - 1] + (path[n - 1] - path[n - 2]);
    if (pts[1] == pts[n]) {  // a closed path
        // The neighbours wrap round instead, so the curve passes through the seam without a kink.
        pts[0] = pts[n - 1];
        pts[n + 1] = pts[2];
    }
}

Vector3 TamrelMath::Interp_CatmullRom(const std::vector<Vector3>& pts, float t, int& _nSection) {
    // A path of n points has n + 2 control points and n - 1 sections.
    const int sections = static_cast<int>(pts.size()) - 3;
    if (sections < 1) {
        _nSection = 0;
        return pts.size() > 1 ? pts[1] : (pts.empty() ? Vector3() : pts[0]);
    }
    int section = static_cast<int>(std::floor(t * static_cast<float>(sections)));
    // At t = 1 the floor gives one section too many; the clamp keeps the last section, and u
    // becomes 1 there.
    section = std::clamp(section, 0, sections - 1);
    _nSection = section;
    const float u = t * static_cast<float>(sections) - static_cast<float>(section);
    const Vector3& a = pts[section];
    const Vector3& b = pts[section + 1];
    const Vector3& c = pts[section + 2];
    const Vector3& d = pts[section + 3];
    // The blend is b at u = 0 and c at u = 1, so the curve runs through every path point and a and
    // d only shape the tangents.
    return ((-a + b * 3.0f - c * 3.0f + d) * (u * u * u) + (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) +
            (-a + c) * u + b * 2.0f) *
           0.5f;
}

Vector3 TamrelMath::Interp_CatmullRom(const std::vector<Vector3>& pts, float t) {
    int section = 0;
    return Interp_CatmullRom(pts, t, section);
}

std::vector<Vector3> TamrelMath::GetSpline_CatmullRom(const std::vector<Vector3>& path, const eng::Color& color,
                                                      int smoothness, bool bDebugDraw, float fDebugDuration,
                                                      PartLines* dicPart) {
    const std::vector<Vector3> pts = PathControlPointGenerator_CatmullRom(path);
    // Four points at smoothness 5 give 20 steps and 21 samples. Zero steps leave just the first
    // point, and a negative count gives an empty result.
    const int steps = smoothness * static_cast<int>(path.size());
    std::vector<Vector3> out;
    if (steps < 0 || path.empty()) return out;
    out.reserve(static_cast<size_t>(steps) + 1);
    out.push_back(Interp_CatmullRom(pts, 0));
    for (int i = 1; i <= steps; ++i) {
        int section = 0;
        out.push_back(Interp_CatmullRom(pts, static_cast<float>(i) / static_cast<float>(steps), section));
        // out[i] and out[i - 1] both exist because the sample at t = 0 was pushed before the loop.
        SetDictionaryPartLine(dicPart, section, out[i], out[i - 1]);
        if (bDebugDraw) eng::DebugDraw::DrawLine(out[i], out[i - 1], color, fDebugDuration);
    }
    return out;
}

std::vector<Vector3> TamrelMath::GetSpline_CatmullRom(std::span<eng::Transform* const> path, const eng::Color& color,
                                                      int smoothness, bool bDebugDraw, float fDebugDuration,
                                                      PartLines* dicPart) {
    std::vector<Vector3> points;
    for (eng::Transform* t : path) points.push_back(t->position());
    return GetSpline_CatmullRom(points, color, smoothness, bDebugDraw, fDebugDuration, dicPart);
}

// Samples as GetSpline_CatmullRom does, but keeps only the sections from firstSection to
// lastSection, both included, and reuses the caller's buffers.
void TamrelMath::GetSplineSections_CatmullRom(const std::vector<Vector3>& path, int smoothness, int firstSection,
                                              int lastSection, std::vector<Vector3>& controlPoints,
                                              std::vector<Vector3>& out) {
    out.clear();
    const int steps = smoothness * static_cast<int>(path.size());
    if (steps < 0 || path.empty()) return;
    PathControlPointGenerator_CatmullRom(path, controlPoints);
    // Sections only grow along the sampling, so each section's polyline is one
    // run: its first point is the sample before the run, as in the dictionary.
    Vector3 previous = Interp_CatmullRom(controlPoints, 0);
    int current = -1;
    for (int i = 1; i <= steps; ++i) {
        int section = 0;
        const Vector3 point =
            Interp_CatmullRom(controlPoints, static_cast<float>(i) / static_cast<float>(steps), section);
        if (section >= firstSection && section <= lastSection) {
            // Each new run starts with the sample before it, so two adjoining runs in out repeat
            // the point where they meet.
            if (section != current) out.push_back(previous);
            out.push_back(point);
            current = section;
        }
        previous = point;
    }
}

void TamrelMath::SetDictionaryPartLine(PartLines* dicPart, int nSection, const Vector3& v, const Vector3& vPrev) {
    if (!dicPart) return;
    // A new section is seeded with the previous sample, which joins its line to the section
    // before. An existing entry is appended to, so a dictionary reused between calls keeps its old
    // points.
    auto [it, added] = dicPart->try_emplace(nSection);
    if (added) it->second.push_back(vPrev);
    it->second.push_back(v);
}
