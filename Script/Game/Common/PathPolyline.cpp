#include "Script/Game/Common/PathPolyline.h"

#include "framework/core/TamrelMath.h"

void PathPolyline::SetLine(eng::Vector2 start, eng::Vector2 end) {
    m_listPathPos.assign({start, end});
    m_fPathLen = eng::Vector2::Distance(start, end);
}

void PathPolyline::SetPoint(eng::Vector2 point) {
    m_listPathPos.assign({point});
    m_fPathLen = 0;
}

void PathPolyline::AddPathPos(const std::vector<eng::Vector3>& samples) {
    m_listPathPos.clear();
    m_listPathPos.reserve(samples.size());
    m_fPathLen = 0;
    for (const eng::Vector3& sample : samples) {
        if (!m_listPathPos.empty()) m_fPathLen += eng::Vector2::Distance(m_listPathPos.back(), sample.xy());
        m_listPathPos.push_back(sample.xy());
    }
}

bool PathPolyline::Walk(float distance, eng::Vector2& position, eng::Vector2& direction, float& remaining) const {
    remaining = distance;
    for (size_t i = 0; i + 1 < m_listPathPos.size(); ++i) {
        const eng::Vector2 from = m_listPathPos[i];
        const eng::Vector2 piece = m_listPathPos[i + 1] - from;
        const float length = piece.magnitude();
        if (length >= remaining) {
            direction = length > 0.00001f ? piece / length : eng::Vector2::zero();
            position = from + direction * remaining;
            return true;
        }
        remaining -= length;
    }
    return false;
}

eng::Vector2 PathPolyline::LastDirection() const {
    const size_t n = m_listPathPos.size();
    if (n < 2) return eng::Vector2::zero();
    const eng::Vector2 piece = m_listPathPos[n - 1] - m_listPathPos[n - 2];
    const float length = piece.magnitude();
    return length > 0.00001f ? piece / length : eng::Vector2::zero();
}

namespace path_stretch {

std::vector<std::vector<eng::Vector3>> SampleRun(const std::vector<eng::Vector3>& run) {
    TamrelMath::PartLines parts;
    TamrelMath::GetSpline_CatmullRom(run, eng::Color(), kSamplesPerPoint, false, 0, &parts);
    std::vector<std::vector<eng::Vector3>> out;
    for (int k = 0; parts.count(k); ++k) out.push_back(std::move(parts[k]));
    return out;
}

}  // namespace path_stretch
