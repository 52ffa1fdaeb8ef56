/*
 * Moves a transform along a curve by a fader that OnMove starts and Update advances. BezierMove
 * reads its control points anew for each position, so moving them bends a running path.
 * CatmullRomMove samples them once in OnMove, so changed points count from the next run.
 */
#include "Script/Common/CurveMove.h"

#include "framework/core/TamrelMath.h"
#include "platform/Engine.h"

namespace {

std::vector<eng::Vector3> Positions(const std::vector<eng::Ref<eng::Transform>>& points) {
    std::vector<eng::Vector3> out;
    out.reserve(points.size());
    // Points whose transform is gone are left out, so the curve runs through the remaining ones.
    for (const auto& p : points)
        if (const eng::Transform* t = p.Get()) out.push_back(t->position());
    return out;
}

}  // namespace

void BezierMove::OnMove(float time, EaseType ease, std::function<void()> complete) {
    EventComplete = std::move(complete);
    eng::Ref<BezierMove> self(this);
    m_fader.Start(0, 1, time, ease, [self] {
        if (BezierMove* me = self.Get())
            if (me->EventComplete) me->EventComplete();
    });
}

void BezierMove::Update() {
    // Tested before the fader advances, so the frame in which it finishes still places the
    // transform.
    if (!m_fader.IsDoing()) return;
    m_fader.Update(eng::Time().deltaTime);
    transform()->SetPosition(GetCurPosition());
}

eng::Vector3 BezierMove::GetCurPosition() const {
    std::vector<eng::Vector3> points = Positions(m_arrPoint);
    if (points.empty()) return transform()->position();
    return TamrelMath::BezierCurve(points, m_fader.GetCurValue());
}

std::vector<eng::Vector3> BezierMove::GetPoints() const { return Positions(m_arrPoint); }

void CatmullRomMove::OnMove(float time, EaseType ease, std::function<void()> complete) {
    EventComplete = std::move(complete);
    std::vector<eng::Vector3> points = Positions(m_arrPoint);
    // A spline needs two points; a single one is kept as it is and becomes the position.
    m_arrMovePoint = points.size() >= 2
                         ? TamrelMath::GetSpline_CatmullRom(points, eng::Color::white(), 20, false, 0, nullptr)
                         : points;
    m_fFullMoveLen = 0;
    for (size_t i = 1; i < m_arrMovePoint.size(); ++i)
        m_fFullMoveLen += eng::Vector3::Distance(m_arrMovePoint[i - 1], m_arrMovePoint[i]);
    m_fMoveLen = 0;
    m_nMovePointIndex = 0;
    eng::Ref<CatmullRomMove> self(this);
    m_fader.Start(0, 1, time, ease, [self] {
        if (CatmullRomMove* me = self.Get())
            if (me->EventComplete) me->EventComplete();
    });
}

void CatmullRomMove::Update() {
    if (!m_fader.IsDoing()) return;
    m_fader.Update(eng::Time().deltaTime);
    if (!m_arrMovePoint.empty()) transform()->SetPosition(GetCurPosition());
}

eng::Vector3 CatmullRomMove::GetCurPosition() {
    if (m_arrMovePoint.empty()) return transform()->position();
    // The travelled length only grows along a run, so the segment index walks forward.
    m_fMoveLen = std::clamp(m_fader.GetCurValue(), 0.0f, 1.0f) * m_fFullMoveLen;
    // Walks by length, so uneven sample spacing does not change the speed. With segments of 3 and
    // 5 and the fader at 0.5, the travelled length is 4: the first segment ends at 3, so the
    // second is used with t = (4 - 3) / 5 = 0.2.
    float before = 0;
    for (size_t i = 1; i < m_arrMovePoint.size(); ++i) {
        const float seg = eng::Vector3::Distance(m_arrMovePoint[i - 1], m_arrMovePoint[i]);
        if (before + seg >= m_fMoveLen || i + 1 == m_arrMovePoint.size()) {
            m_nMovePointIndex = static_cast<int>(i - 1);
            // Two equal neighbouring points give a zero length, which must not be divided by.
            const float t = seg > 0 ? std::clamp((m_fMoveLen - before) / seg, 0.0f, 1.0f) : 1.0f;
            return eng::Vector3::Lerp(m_arrMovePoint[i - 1], m_arrMovePoint[i], t);
        }
        before += seg;
    }
    // Reached only with a single point, when the loop has no segment.
    return m_arrMovePoint.front();
}

std::vector<eng::Vector3> CatmullRomMove::GetPoints() const { return Positions(m_arrPoint); }
