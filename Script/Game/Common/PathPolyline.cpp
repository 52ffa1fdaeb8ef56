/*
 * Builds the polyline: the points, their total length and the derived pieces. Each setter replaces
 * the points, then calls MakePieces, because Walk and LastDirection read the pieces and would
 * otherwise follow the old line. SampleRun supplies the curve segments that AddPathPos takes in.
 */
#include "Script/Game/Common/PathPolyline.h"

#include "framework/core/TamrelMath.h"

void PathPolyline::SetLine(eng::Vector2 start, eng::Vector2 end) {
    m_listPathPos.assign({start, end});
    m_fPathLen = eng::Vector2::Distance(start, end);
    MakePieces();
}

void PathPolyline::SetPoint(eng::Vector2 point) {
    m_listPathPos.assign({point});
    m_fPathLen = 0;
    MakePieces();
}

void PathPolyline::MakePieces() {
    m_listPiece.clear();
    if (m_listPathPos.size() < 2) return;
    m_listPiece.reserve(m_listPathPos.size() - 1);
    for (size_t i = 0; i + 1 < m_listPathPos.size(); ++i) {
        const eng::Vector2 piece = m_listPathPos[i + 1] - m_listPathPos[i];
        const float length = piece.magnitude();
        // A tiny piece still gets an entry, so piece i starts at point i, as Walk expects; the
        // zero direction avoids dividing by nearly nothing. From (0,0) to (3,4) the length is 5
        // and the direction (0.6, 0.8).
        m_listPiece.push_back({length, length > 0.00001f ? piece / length : eng::Vector2::zero()});
    }
}

void PathPolyline::AddPathPos(const std::vector<eng::Vector3>& samples) {
    m_listPathPos.clear();
    m_listPathPos.reserve(samples.size());
    m_fPathLen = 0;
    for (const eng::Vector3& sample : samples) {
        if (!m_listPathPos.empty()) m_fPathLen += eng::Vector2::Distance(m_listPathPos.back(), sample.xy());
        m_listPathPos.push_back(sample.xy());
    }
    MakePieces();
}

eng::Vector2 PathPolyline::LastDirection() const {
    return m_listPiece.empty() ? eng::Vector2::zero() : m_listPiece.back().direction;
}

namespace path_stretch {

std::vector<std::vector<eng::Vector3>> SampleRun(const std::vector<eng::Vector3>& run) {
    TamrelMath::PartLines parts;
    TamrelMath::GetSpline_CatmullRom(run, eng::Color(), kSamplesPerPoint, false, 0, &parts);
    std::vector<std::vector<eng::Vector3>> out;
    // Stops at the first missing key, so segments come out in order from 0.
    for (int k = 0; parts.count(k); ++k) out.push_back(std::move(parts[k]));
    return out;
}

}  // namespace path_stretch
